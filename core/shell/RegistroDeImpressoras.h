#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace vx {
class Session;
}

namespace vx::shell {

// A row of t_printers: a printer the print dialog offers.
struct ImpressoraCadastrada
{
    int autocod = 0;    // the key; 0 for a row not yet stored
    QString local;      // the port or file ("Onde esta Instalada a Impressora")
    QString descricao;  // the name in the dialog, shown in upper case
    QString cdemp;      // the company; empty: every company
    QString lista_sn;   // "S" or empty: offered; anything else: not offered
};

// The printers register (t_printers) on the caller's connection. Empty
// company and list cells are stored as NULL, which the print dialog reads
// as "every company" and "offered": an empty cell never hides a printer.
class RegistroDeImpressoras
{
public:
    explicit RegistroDeImpressoras(Session &session) : m_session(session) {}

    // The printers the print dialog offers in company `cdemp`: no company
    // or that one, and a list mark "S" or none; in key order.
    QList<ImpressoraCadastrada> DaEmpresa(int cdemp);
    // Every row, in key order (the register's grid).
    QList<ImpressoraCadastrada> Todas();

    // Inserts and returns the new key (read back from the insert).
    int Inserir(const ImpressoraCadastrada &impressora);
    void Alterar(const ImpressoraCadastrada &impressora);
    void Excluir(int autocod);

    // vx::Error for a row that cannot be stored: a company that is not a
    // number, a list mark longer than one letter.
    static void Validar(const ImpressoraCadastrada &impressora);

private:
    QList<ImpressoraCadastrada> ler(const QString &sql, const QVariantList &valores);
    Session &m_session;
};

} // namespace vx::shell
