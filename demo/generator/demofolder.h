#pragma once

#include <QString>

// Makes a program folder from the demo sources: ktch.ini, the four
// databases with their companions, and the pictures. The same sources give
// the same files on every run.
class DemoFolder
{
public:
    DemoFolder(const QString &sourceDir, const QString &programDir);
    // Throws std::runtime_error-derived errors with a readable message.
    void make();

private:
    void writeSettings();
    void makeDatabases();
    QString passwordOf(const QString &key) const;

    QString m_source;
    QString m_program;
};
