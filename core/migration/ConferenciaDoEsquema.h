#pragma once

#include <QString>

namespace vx {

class Session;

// A look that only reads, taken where the connection is opened ahead (on its
// own thread), at whether the check at connect (AtualizarEstruturaDoBanco)
// would find anything to do on this database: a database already made, at
// this program's version, with no version block to run, its mark matching
// and nothing that rows alone can spoil left to mend. It writes, logs and
// decides nothing: the check itself still runs where it always did, and it
// runs in full whenever this look is not "nothing to do" or no longer holds.
// Only the embedded database (SQLite) is looked at.
class ConferenciaDoEsquema
{
public:
    // Reads only. `versaoDoPrograma` empty takes the executable's version.
    static ConferenciaDoEsquema Ler(Session &session, const QString &versaoDoPrograma = {});

    bool nadaAFazer() const { return m_nadaAFazer; }
    // T_CONFIG.VERSAO_DB as it was read (when nadaAFazer).
    const QString &versaoLida() const { return m_versaoLida; }
    // Whether the look still speaks for `session`: the same program's
    // version, the same connection, and nothing committed to the database by
    // any other connection since it was taken (SQLite's data_version).
    bool valeAinda(Session &session, const QString &versaoDoPrograma = {}) const;

private:
    bool m_nadaAFazer = false;
    QString m_versao;
    QString m_versaoLida;
    qint64 m_versaoDosDados = -1;
    const void *m_conexao = nullptr; // the SQLite handle it was read on
};

} // namespace vx
