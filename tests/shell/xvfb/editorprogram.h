#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// Starts the editor program on this X server with the arguments, its home,
// configuration and runtime folders inside the given folder, its output passed through.
inline void startEditorProgram(QProcess& editor, const QTemporaryDir& home, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    editor.setProcessEnvironment(environment);
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(QStringLiteral(VIRIRIV_EDITOR), arguments);
}
