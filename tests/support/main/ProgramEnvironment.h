#pragma once
// The environment for running the real program as a child process: Qt's
// offscreen platform and private settings and run-time folders under home.
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

inline QProcessEnvironment ProgramEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    QDir().mkpath(home.filePath("config"));
    QDir().mkpath(home.filePath("run"));
    QFile::setPermissions(home.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return env;
}
