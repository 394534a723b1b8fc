#pragma once

#include <QString>

namespace vx {

// The folder that stands for "the program's folder" of the original: the
// connection file, the terminal settings, logs, pictures and the embedded
// database live here. $VENDRIX_HOME when set, else $XDG_DATA_HOME/vendrix
// (normally ~/.local/share/vendrix). Read from the environment on every call
// so that tests can point it elsewhere; created when missing.
class VendrixHome
{
public:
    static QString path();
    // `relative` below the home, with "/" or "\" as separators.
    static QString file(const QString &relative);
    // The folder a setting names: an absolute one as it is, a relative one
    // below the home, and `fallback` below the home when the setting is
    // empty. The original's relative folders were the program's, never the
    // folder the program happened to be started from.
    static QString folder(const QString &configured, const QString &fallback);
    // The program's file name without folder and extension ("vendrix").
    static QString programName();
};

} // namespace vx
