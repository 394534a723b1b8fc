#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::shell {

// One step of the commission-by-markup scale of a company.
struct ComissaoPorMarkup
{
    Currency markup;   // "Markup Até %"
    Currency comissao; // "Comissão %"
};

// What the company register shows beside its fields and the work it does
// apart from the save: the CPF/CNPJ mask, the regime texts, the lists of
// its combos, the delete and the commission-by-markup scale.
class CadastroDeEmpresas
{
public:
    explicit CadastroDeEmpresas(Session &conexao) : m_conexao(conexao) {}

    // The digits of the text laid into "***.***.***-**" (3 to 11 digits, as
    // far as they go) or "**.***.***/****-**" (14 or more); fewer than 3, 12
    // or 13 digits leave the text as typed.
    static QString MascaraCpfCnpj(const QString &texto);
    // "SN" "Simples Nacional", "LP" "Lucro Presumido", "LR" "Lucro Real";
    // empty for any other code.
    static QString DescricaoRegimeFiscal(const QString &codigo);
    // "01" to "14" (DescricaoRegimeEspecial); empty for any other code.
    static QString DescricaoRegimeEspecial(const QString &codigo);
    // The "CRT" item shown: the stored one, or from the regime when blank.
    static QString CrtMostrado(const QString &crt, const QString &regFisc);
    // CRT and "Regime Fiscal" say the same thing twice, and the fiscal rules
    // read the regime: CRT 1 and 2 go with "SN", CRT 3 with "LP" or "LR".
    // The regime a chosen CRT asks ("SN"; empty for CRT 3, which leaves the
    // choice between LP and LR), the CRT a chosen regime asks (the current
    // one when it already agrees, or when the regime is blank), and the
    // refusal of a save where the two disagree (empty when they agree).
    static QString RegimeDoCrt(const QString &crt);
    static QString CrtDoRegime(const QString &regFisc, const QString &crtAtual);
    static QString ProblemaDoRegime(const QString &crt, const QString &regFisc);
    static const QStringList &ItensDoCrt();
    // What the register shows for a stored CRT item ("1 - Simples Nacional");
    // the item itself when it is none of ItensDoCrt.
    static QString TextoDoCrt(const QString &item);
    static const QStringList &TiposDeEmpresa();

    // "<cdban>-<deban>" of every active account with a PIX key.
    QStringList ContasPix();
    // "<codcst>-<decst>" of every CST with a code, both trimmed.
    QStringList CstsDaReducao();
    // The companies of the head-office combo: code and short name.
    QList<QPair<int, QString>> Matrizes();

    // The delete: refused with "Existem movimentos para esta empresa!!!"
    // (vx::Error) when the company has sales, payables, receivables or stock
    // movements; otherwise removes its row.
    void Excluir(int cdemp);

    QList<ComissaoPorMarkup> Comissoes(int cdemp);
    // Replaces the company's scale by the rows given, in one transaction; a
    // company code of 0 or less does nothing and returns false.
    bool SalvarComissoes(int cdemp, const QList<ComissaoPorMarkup> &linhas);

private:
    Session &m_conexao;
};

} // namespace vx::shell
