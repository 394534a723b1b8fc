/*
 * Holds the company register's rules and its database work outside the save. The static half turns
 * stored codes into texts and keeps the CRT and the fiscal regime in step: one field's choice
 * suggests the other, and ProblemaDoRegime has the last word with a refusal text. The other half
 * reads combo lists through the shared session, and deletes a company or replaces its commission
 * scale inside a transaction.
 */
#include "core/shell/CadastroDeEmpresas.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::shell {

using namespace Qt::StringLiterals;

QString CadastroDeEmpresas::MascaraCpfCnpj(const QString &texto)
{
    // Counting digits instead of characters lets an already masked text come in again:
    // "123.456.789-01" counts 11 and takes the CPF mask once more.
    const QString d = SoNumeros(texto);
    if (d.size() >= 3 && d.size() <= 11)
        return PreencheMascara(d, u"***.***.***-**"_s);
    if (d.size() >= 14)
        return PreencheMascara(d, u"**.***.***/****-**"_s);
    return texto;
}

QString CadastroDeEmpresas::DescricaoRegimeFiscal(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c == u"SN")
        return u"Simples Nacional"_s;
    if (c == u"LP")
        return u"Lucro Presumido"_s;
    if (c == u"LR")
        return u"Lucro Real"_s;
    return {};
}

QString CadastroDeEmpresas::DescricaoRegimeEspecial(const QString &codigo)
{
    // The position is the code: "01" is the first text and "14" the last. A text inserted in the
    // middle would shift the meaning of every code after it.
    static const QStringList textos{
        u"Microempresa Municipal"_s,
        u"Estimativa"_s,
        u"Sociedade de Profissionais"_s,
        u"Cooperativa"_s,
        u"Microempresário Individual (MEI)"_s,
        u"MicroEmp. e Emp. Pequeno Porte (ME EPP)"_s,
        u"Tributação por Faturamento (Variável)"_s,
        u"Fixo"_s,
        u"Isenção"_s,
        u"Imune"_s,
        u"Suspensa por Decisão Judicial"_s,
        u"Suspensa por Proced. Administrativo"_s,
        u"Microempresário"_s,
        u"Outros/Sem Vínculo"_s,
    };
    const QString c = codigo.trimmed();
    // Demands exactly two digits before converting, so "1", "001" and "+1" are refused although
    // toInt would accept them.
    if (c.size() != 2 || !c.at(0).isDigit() || !c.at(1).isDigit())
        return {};
    const int n = c.toInt();
    // "04" becomes 4 and takes index 3; "00" and "15" fall outside the list and give empty text.
    return n >= 1 && n <= textos.size() ? textos.at(n - 1) : QString();
}

const QStringList &CadastroDeEmpresas::ItensDoCrt()
{
    // Paired by position with the texts in TextoDoCrt; both lists must keep the same order and
    // length.
    static const QStringList itens{u"crtSimplesNacional"_s, u"crtSimplesExcessoReceita"_s, u"crtRegimeNormal"_s};
    return itens;
}

QString CadastroDeEmpresas::TextoDoCrt(const QString &item)
{
    static const QStringList textos{u"1 - Simples Nacional"_s,
                                    u"2 - Simples Nacional, excesso de sublimite de receita bruta"_s,
                                    u"3 - Regime Normal"_s};
    // "crtRegimeNormal" is found at index 2 and shows "3 - Regime Normal". An unknown item comes
    // back as given, blanks included.
    const qsizetype i = ItensDoCrt().indexOf(item.trimmed());
    return i >= 0 ? textos.at(i) : item;
}

const QStringList &CadastroDeEmpresas::TiposDeEmpresa()
{
    static const QStringList tipos{
        u"01 - Comércio de Produtos"_s,
        u"02 - Ótica"_s,
        u"03 - PetShop"_s,
        u"04 - Assistência Técnica de Equipamentos"_s,
        u"05 - Oficina Mecânica"_s,
        u"06 - Bar / Lachonete / Restaurante"_s,
        u"07 - Salão de Beleza"_s,
        u"08 - Academia"_s,
        u"09 - Empréstimos e Financiamentos   "_s,
        u"10 - Sindicato e Associação"_s,
    };
    return tipos;
}

QString CadastroDeEmpresas::CrtMostrado(const QString &crt, const QString &regFisc)
{
    // A blank CRT is derived for display: regime "SN" gives crtSimplesNacional, and anything else,
    // a blank regime included, gives crtRegimeNormal.
    if (crt.trimmed().isEmpty())
        return regFisc.trimmed() == u"SN" ? u"crtSimplesNacional"_s : u"crtRegimeNormal"_s;
    return crt.trimmed();
}

namespace {

// The excess-revenue CRT still belongs to Simples Nacional, so both items count. The three regime
// rules below share this test and so cannot disagree about it.
bool crtDoSimples(const QString &crt)
{
    const QString c = crt.trimmed();
    return c == u"crtSimplesNacional" || c == u"crtSimplesExcessoReceita";
}

} // namespace

QString CadastroDeEmpresas::RegimeDoCrt(const QString &crt)
{
    // Empty means that the CRT asks for no particular regime, not that the regime should be
    // cleared.
    return crtDoSimples(crt) ? u"SN"_s : QString();
}

QString CadastroDeEmpresas::CrtDoRegime(const QString &regFisc, const QString &crtAtual)
{
    const QString r = regFisc.trimmed().toUpper();
    // Keeps crtSimplesExcessoReceita when it is the current CRT; setting crtSimplesNacional
    // outright would lose that choice whenever SN is picked again.
    if (r == u"SN")
        return crtDoSimples(crtAtual) ? crtAtual.trimmed() : u"crtSimplesNacional"_s;
    if (r == u"LP" || r == u"LR")
        return u"crtRegimeNormal"_s;
    // A blank or unknown regime asks nothing, so the current CRT stays, merely trimmed.
    return crtAtual.trimmed();
}

QString CadastroDeEmpresas::ProblemaDoRegime(const QString &crt, const QString &regFisc)
{
    const QString r = regFisc.trimmed().toUpper();
    const bool simples = crtDoSimples(crt);
    // A blank regime is refused here too and is named "em branco" in the message, since a Simples
    // CRT goes with SN and nothing else.
    if (simples && r != u"SN")
        return u"O CRT \"%1\" é do Simples Nacional, mas o Regime Fiscal é \"%2\": escolha o Regime Fiscal SN "
               "ou o CRT 3 - Regime Normal. Nada foi gravado."_s.arg(TextoDoCrt(crt), r.isEmpty() ? u"em branco"_s : r);
    // Needs crtRegimeNormal stated outright: a blank or unknown CRT beside SN is no conflict and
    // passes.
    if (!simples && crt.trimmed() == u"crtRegimeNormal" && r == u"SN")
        return u"O CRT \"%1\" não combina com o Regime Fiscal SN (Simples Nacional): escolha o Regime Fiscal LP "
               "ou LR, ou o CRT do Simples Nacional. Nada foi gravado."_s.arg(TextoDoCrt(crt));
    return {};
}

QStringList CadastroDeEmpresas::ContasPix()
{
    QStringList r;
    QSqlQuery q = m_conexao.exec(
        u"SELECT CDBAN, DEBAN FROM T_BCO WHERE ATIVO = 'S' AND ChavePIX IS NOT NULL ORDER BY COD"_s);
    while (q.next())
        r << q.value(0).toString() + u'-' + q.value(1).toString();
    return r;
}

QStringList CadastroDeEmpresas::CstsDaReducao()
{
    QStringList r;
    QSqlQuery q = m_conexao.exec(u"SELECT CODCST, DECST FROM T_CST ORDER BY CODCST"_s);
    while (q.next()) {
        // Trimmed before the test, so a code made of blanks alone counts as missing and its row is
        // left out of the combo.
        const QString codigo = q.value(0).toString().trimmed();
        if (!codigo.isEmpty())
            r << codigo + u'-' + q.value(1).toString().trimmed();
    }
    return r;
}

QList<QPair<int, QString>> CadastroDeEmpresas::Matrizes()
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = m_conexao.exec(u"SELECT CDEMP, APELIDO FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

void CadastroDeEmpresas::Excluir(int cdemp)
{
    // Opened before the count, so the check and the delete belong to one transaction; a refusal
    // throws before the commit.
    Transaction t(m_conexao);
    // Adds the four counts into one number, so a single row in one of the tables is enough to
    // refuse. Each placeholder takes its own value, which is why the code is passed four times.
    const int movimentos =
        m_conexao
            .scalar(u"SELECT (SELECT COUNT(*) FROM T_VENDAS WHERE CDEMP_V = ?) + (SELECT COUNT(*) FROM T_PAG WHERE CDEMP = ?) "
                    "+ (SELECT COUNT(*) FROM T_REC WHERE CODEMP = ?) + (SELECT COUNT(*) FROM T_MOVEST WHERE CDEMP = ?)"_s,
                    {cdemp, cdemp, cdemp, cdemp})
            .toInt();
    if (movimentos > 0)
        throw Error(u"Existem movimentos para esta empresa!!!"_s);
    m_conexao.command(u"DELETE FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    t.commit();
}

QList<ComissaoPorMarkup> CadastroDeEmpresas::Comissoes(int cdemp)
{
    QList<ComissaoPorMarkup> r;
    QSqlQuery q = m_conexao.exec(u"SELECT MAKUP, COMISSAO FROM T_COMISSAOPORMAKUP WHERE CDEMP = ? ORDER BY AUTOCOD"_s,
                                 {cdemp});
    // Both values come back with two decimals, the same precision SalvarComissoes writes; a half
    // goes away from zero, so 2.345 becomes 2.35.
    while (q.next())
        r.append({Currency::fromVariant(q.value(0)).roundedHalfAwayFromZero(2),
                  Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(2)});
    return r;
}

bool CadastroDeEmpresas::SalvarComissoes(int cdemp, const QList<ComissaoPorMarkup> &linhas)
{
    // Tested before the transaction opens, so a company without a valid code touches no rows.
    if (cdemp <= 0)
        return false;
    Transaction t(m_conexao);
    // The old scale goes first and the new rows follow in the order given. An empty list therefore
    // clears the scale and still returns true.
    m_conexao.command(u"DELETE FROM T_COMISSAOPORMAKUP WHERE CDEMP = ?"_s, {cdemp});
    for (const ComissaoPorMarkup &l : linhas)
        m_conexao.command(u"INSERT INTO T_COMISSAOPORMAKUP (CDEMP, MAKUP, COMISSAO) VALUES (?, ?, ?)"_s,
                          {cdemp, l.markup.toInvariantString(2), l.comissao.toInvariantString(2)});
    t.commit();
    return true;
}

} // namespace vx::shell
