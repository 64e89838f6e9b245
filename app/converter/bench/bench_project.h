#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The benchmark's projects: a template's archive read and written member by member,
// and generated 3W projects of a given number of blocks.
namespace BenchProject {

struct Member {
  QString name;
  QByteArray data;
};

QList<Member> ReadArchive(const QString& path);
bool WriteArchive(const QString& path, const QList<Member>& members);
// The member's bytes; empty when the archive has no such member.
QByteArray MemberData(const QList<Member>& members, const QString& name);

// The template's project with six stage variables and eight green-flag scripts of
// exactly that many blocks (nested control blocks, expressions that read pins,
// variables and KOBRIX blocks); empty when the template has no stage.
QByteArray Project(const QByteArray& templateJson, int blocks);

}  // namespace BenchProject
