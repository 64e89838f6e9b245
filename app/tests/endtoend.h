#pragma once
// What the whole-road tests share: a work folder, scripted message boxes, the shipped
// templates and the test fixtures, projects made from a template, and a compile with the
// real compiler that the application chooses for a chip model.
#include "converter/zip_reader.h"
#include "devicelink/download.h"
#include "foundations/text.h"
#include "platform/testing/scripteddialogs.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The project text of the shipped template for the model ("KOBRIX-3W").
inline QByteArray TemplateProject(const QString& model) {
  QByteArray text;
  const QString sb2 = QStringLiteral(TEMPLATES_DIR "/kobrix-") + Download::GetKobrixType(model) +
                      QStringLiteral(".sb2");
  EXPECT_TRUE(Zip::MBS_ExtractProjectDotJsonTextFromZipFile(text, sb2)) << sb2.toStdString();
  return text;
}

// The saved extension of a project text: its blocks' rows and its menus.
inline QJsonObject SavedExtension(const QByteArray& project) {
  return QJsonDocument::fromJson(project)
      .object()["info"].toObject()["savedExtensions"].toArray()[0].toObject();
}

inline QStringList MenuOf(const QJsonObject& menus, const QString& name) {
  QStringList items;
  for (const QJsonValue& v : menus[name].toArray())
    items << v.toString();
  return items;
}

inline QByteArray ReadFixture(const char* name) {
  QFile file(QStringLiteral(FIXTURES_DIR "/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The project text with members put in front of the stage's own ("objName": "Stage"),
// or of the template's sprite, which is named after the model: members is JSON such as
// "variables": [...], "scripts": [...].
inline QByteArray WithMembers(QByteArray project, const QByteArray& owner, const QByteArray& members) {
  const QByteArray name = "\"objName\": \"" + owner + "\",";
  const qsizetype at = project.indexOf(name);
  EXPECT_GE(at, 0) << owner.constData();
  if (at >= 0)
    project.insert(at + name.size(), "\n\t" + members + ",");
  return project;
}

// The project with a stage variable "v" and the stage scripts given as JSON, so that the
// rest of the text stays as the template has it.
inline QByteArray WithStageScripts(const QByteArray& project, const QByteArray& scripts) {
  return WithMembers(project, "Stage",
                     "\"variables\": [{\"name\": \"v\", \"value\": 0, \"isPersistent\": false}],\n\t"
                     "\"scripts\": " + scripts);
}

struct Compiled {
  int status = -1;
  QByteArray output;  // standard output and standard error, as the progress window reads them
};

class EndToEndTest : public ::testing::Test {
protected:
  // The program, saved as the window saves it, compiled without download (-s) by the
  // compiler chosen for the model among the built ones.
  Compiled CompileWithModelsCompiler(const QString& model, const QString& program) {
    const QString source = work.filePath(QStringLiteral("program.bas"));
    QFile file(source);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Text::unixLineEnds(program + u'\n').toUtf8() + '\n');
    file.close();
    QProcess compiler;
    compiler.setProcessChannelMode(QProcess::MergedChannels);
    compiler.start(QStringLiteral(KOBRIX_DIR "/kobrix") +
                       Download::GetKobrixCompiler(QStringLiteral(KOBRIX_DIR), model),
                   {QStringLiteral("-s"), source});
    Compiled run;
    if (!compiler.waitForFinished(20000)) {
      compiler.kill();
      compiler.waitForFinished();
      ADD_FAILURE() << "the compiler did not finish";
      return run;
    }
    run.status = compiler.exitStatus() == QProcess::NormalExit ? compiler.exitCode() : -1;
    run.output = compiler.readAll();
    return run;
  }

  QTemporaryDir work;
  platform::testing::ScriptedMessageDialogs boxes;
};
