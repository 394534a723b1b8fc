#pragma once

#include <QString>

namespace vx {

struct Setting;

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

    // The home holds the password hashes and every customer's data, so no
    // other account of the machine may read it: the folder is the owner's
    // (0700), or the owner's and the shop group's (0750) with this setting.
    static const Setting &GrupoDaLoja();
    // At the program's start: every file the program creates from now on is
    // kept from other accounts (the process's file mode mask: 077, or 027
    // with the shop group), the home gets its mode, and the embedded
    // database (with its WAL and SHM) and the logs already there become the
    // owner's alone. Files already the owner's alone are left as they are;
    // the counts say how many files were looked at and how many changed.
    struct Protecao
    {
        int examinados = 0;
        int protegidos = 0;
    };
    static Protecao ProtegerArquivos();
    // A file the owner alone reads and writes (0600): the database, a log.
    static void SomenteDoDono(const QString &arquivo);
};

} // namespace vx
