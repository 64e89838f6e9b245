#pragma once
// What the device link does to the main window when the chip turns out to be another
// model. The main window implements it and registers itself when it opens.
#include <QPoint>

#include <optional>

class LinkWindow {
public:
  virtual ~LinkWindow() = default;
  // The one-shot connect check is turned off before it fires.
  virtual void tmrConnect_Stop() = 0;
  // btnConnect shown, btnDisconnect hidden; the communicator download, convert, port
  // and chip model controls enabled again.
  virtual void ShowDisconnected() = 0;
  // Where the mode 1 group's top-left corner is on the screen; the progress window opens
  // just inside it.
  virtual std::optional<QPoint> grpConnectedModeOrigin() const { return std::nullopt; }
};

namespace ComLink_Utility {

// The window the link reaches back into; none until the main window registers.
void SetLinkWindow(LinkWindow* window);
LinkWindow* GetLinkWindow();

}  // namespace ComLink_Utility
