#pragma once

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::devices {

// The fiscal printer of this terminal: the second line of "cfl.sys", kept
// trimmed as the key of its code rows. A missing file raises vx::Error with
// the message the screen shows.
QString ImpressoraFiscalAtiva(const QString &cflSys);

// Which of the printer's code tables: its code for each payment type
// (t_ecftpg, by `cdtpg`) or for each tax-situation code (t_ecfCST, by the
// first three characters of `codcst`).
enum class TabelaEcf { TiposDePagamento, SituacaoTributaria };

struct CodigoEcf
{
    qint64 autocod = 0; // 0: a row not saved yet
    QString nomePC;
    QString codigo;     // the payment type or the tax-situation code
    QString codecf;     // the printer's own code
    QString descricao;  // the payment type's name (payment types only)
};

// The printer's code rows on the caller's connection, every value bound.
class CodigosDaImpressoraFiscal
{
public:
    CodigosDaImpressoraFiscal(Session &s, const QString &impressora) : m_s(s), m_impressora(impressora.trimmed()) {}

    // Adds a row for every payment type and every tax-situation code the
    // printer has none for, in one transaction. The unique keys make a
    // second terminal doing the same at once add nothing twice.
    void CompletarCodigos();
    // Every row of the table (the screen's grid shows the whole table).
    QList<CodigoEcf> Listar(TabelaEcf tabela);
    // The grid's changes posted in one transaction: rows with a key are
    // updated, rows without one inserted (for this printer when they name
    // none), and the deleted keys removed. A second row for the same
    // printer and code is refused and nothing is written.
    void Gravar(TabelaEcf tabela, const QList<CodigoEcf> &alteradas, const QList<qint64> &excluidas);
    // "select cdtpg, detpg from t_tpgto order by 2": code and name.
    QList<QPair<QString, QString>> TiposDePagamento();

private:
    Session &m_s;
    QString m_impressora;
};

} // namespace vx::devices
