#pragma once
// The main window's port and chip model lists as the device link sees them.
#include <QComboBox>
#include <QString>
#include <QStringList>

namespace Utility {

// The port control handed over by the window (its editable port combo box) and the chip
// model list; null until the window opens (and again after Utility::Reset).
inline QComboBox* popComPort = nullptr;
inline QComboBox* popKobrix = nullptr;
// The chip models offered, in their order, and the one taken when none of them is stored.
QStringList KobrixModels();
inline const QString kDefaultKobrix = QStringLiteral("KOBRIX-4W");

// Refills a port list from the remembered ports and the chosen one, selecting the chosen.
void Init_ComPort(QComboBox* list);
// Adds the trimmed text as a new row, or selects the row equal to it (case ignored).
void Init_PopupMenuAdd(QComboBox* list, const QString& text);
// Refills the model list and selects the stored model, else the default, else row 0.
void Init_Kobrix(QComboBox* list);

// The wait cursor around long work, and back.
void CursorWait();
void CursorDefault();

}  // namespace Utility
