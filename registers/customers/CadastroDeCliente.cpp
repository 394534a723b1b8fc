/*
 * Looks customers up in t_cli, prepares and edits TT_CLI records in memory, and marks customers as
 * deleted. The instance methods query or update through the session, while the static ones work
 * only on the values they are given and leave the storing to the caller. Rows are never removed
 * here: isdeleted separates live customers from deleted ones, so the lookups filter on it. Excluir
 * sets that mark and makes the customer inactive.
 */
#include "registers/customers/CadastroDeCliente.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

std::optional<TT_CLI> CadastroDeCliente::Carregar(int cdcli)
{
    // The mark is tested here because Find is given the code alone. The result of Find is
    // dereferenced unchecked, so this test must come first.
    if (!m_session.scalar(u"SELECT 1 FROM t_cli WHERE cdcli = ? AND isdeleted = ?"_s, {cdcli, false}).isValid())
        return std::nullopt;
    return *orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_session)).Find(cdcli);
}

bool CadastroDeCliente::Apagado(int cdcli)
{
    return m_session.scalar(u"SELECT 1 FROM t_cli WHERE cdcli = ? AND isdeleted = ?"_s, {cdcli, true}).isValid();
}

bool CadastroDeCliente::MesmoNomeEDocumento(const QString &nome, const QString &documento)
{
    // The name compares regardless of case: the form types it in capitals,
    // other screens store it as written.
    // A deleted customer is none: he cannot be opened, and counting him
    // would start the card again every time his name is left.
    return m_session.scalar(u"SELECT 1 FROM t_cli WHERE %1 AND cnpj_cpfcli = ? AND isdeleted = ?"_s.arg(
                                m_session.dialect().ciEquals(u"trim(decli)"_s, u"?"_s)),
                            {nome.trimmed(), documento.trimmed(), false})
        .isValid();
}

std::optional<int> CadastroDeCliente::MesmosDocumentos(const QString &documento, const QString &inscricao)
{
    // Only a customer the card can open: a deleted one would leave the card
    // showing his code over the customer being typed.
    const QVariant codigo = m_session.scalar(
        u"SELECT cdcli FROM t_cli WHERE cnpj_cpfcli = ? AND %1 AND isdeleted = ? ORDER BY cdcli"_s.arg(
            m_session.dialect().ciEquals(u"insc_rgcli"_s, u"?"_s)),
        {documento, inscricao, false});
    if (!codigo.isValid() || codigo.isNull())
        return std::nullopt;
    return codigo.toInt();
}

QString CadastroDeCliente::DocumentoRecusado(const QString &tipo, const QString &documento)
{
    const QString d = documento.trimmed();
    if (d.isEmpty())
        return {};
    // Only type "J" is checked as a CNPJ; every other type, a blank one included, falls through to
    // the CPF check. Both validators return an empty text for a valid document, so a non-empty
    // result means refusal.
    if (tipo.trimmed() == u"J"_s)
        return Validador::ValidarCNPJ(d).isEmpty() ? QString() : u"CNPJ inválido"_s;
    return Validador::ValidarCPF(d).isEmpty() ? QString() : u"CPF inválido"_s;
}

QStringList CadastroDeCliente::GruposDeClientes()
{
    // Stored as listed, the tab at the end included: reports and other
    // registers compare the stored text.
    static const QStringList grupos{
        u"\t"_s, u"ALUMINO E INOX\t"_s, u"ARMARINHO \t"_s, u"ASSISTÊNCIA TÉCNICA\t"_s, u"ATACADO\t"_s,
        u"AUTOPEÇAS\t"_s, u"BAR\t"_s, u"BOUTIQUE\t"_s, u"CAFE DA MANHÃ\t"_s, u"CLINICA MEDICA\t"_s,
        u"COMPENSADOS E MDF\t"_s, u"CONFECÇÃO E FARDAMENTO\t"_s, u"CONSUMIDOR FINAL\t"_s, u"CONVENIÊNCIA\t"_s,
        u"CORTINAS E PERSIANAS\t"_s, u"DISTRIBUIDORA DE BEBIDAS\t"_s, u"ESTIVAS\t"_s, u"FERRAGENS\t"_s,
        u"FOGOS E ARTIFÍCIOS\t"_s, u"INDUSTRIA\t"_s, u"INDUSTRIA E PEÇAS\t"_s, u"INSTALADOR\t"_s, u"LANCHONETE\t"_s,
        u"LOJA VIRTUAL\t"_s, u"MARCENEIRO\t"_s, u"MATERIAIS ELÉTRICOS\t"_s, u"MATERIAL DE CONSTRUÇÃO\t"_s,
        u"MERCADINHO E AÇOUGUE\t"_s, u"NAUTICA E PESCA\t"_s, u"ÓTICA\t"_s, u"PADARIA\t"_s, u"PAPELARIA\t"_s,
        u"PRODUTOS ESPORTIVOS\t"_s, u"REFRIGERÇÃO\t"_s, u"REPRESENTAÇÃO\t"_s, u"RESTAURANTE\t"_s, u"REVENDA\t"_s,
        u"SALAO DE BELEZA\t"_s, u"SAPATRIA E SANDÁLIAS\t"_s, u"SERRALHEIRO\t"_s, u"TÉCNICO\t"_s, u"TINTAS\t"_s,
        u"VARIEDADES\t"_s, u"VENDAS EM LICITAÇÃO\t"_s};
    // The list is built on the first call and shared afterwards. Changing any entry, even just the
    // blank before the tab in "ARMARINHO \t", makes it differ from the text already stored with
    // customers.
    return grupos;
}

TT_CLI CadastroDeCliente::Novo(const TT_EMP &empresa, const QString &usuario, const QDate &dataDeTrabalho)
{
    TT_CLI c;
    c.setField(u"USUCADCLI", usuario);
    // The working date is stored at midnight, so the registration carries no time of day.
    c.setField(u"DATACADCLI", QDateTime(dataDeTrabalho, QTime(0, 0)));
    c.setField(u"DDDCLI", empresa.field(u"DDDEMP").toString().trimmed());
    c.setField(u"ATIVOCLI", u"S"_s);
    c.setField(u"TIPOCLI", u"F"_s);
    c.setField(u"UFEMISRG_IE", empresa.field(u"ESTEMP").toString().trimmed());
    c.setField(u"ESTCLI", empresa.field(u"ESTEMP").toString().trimmed());
    c.setField(u"CIDCLI", empresa.field(u"CIDEMP").toString().trimmed());
    c.setField(u"BAICLI", empresa.field(u"BAIEMP").toString().trimmed());
    c.setField(u"CEPCLI", empresa.field(u"CEPEMP").toString().trimmed());
    return c;
}

namespace {

void copiar(TT_CLI &c, const char *const para[6])
{
    // Street "RUA A" and number "12" become the single line "RUA A 12", because the target address
    // has no number field of its own in the lists below.
    const QString rua = c.field(u"ENDCLI").toString() + u' ' + c.field(u"NUMCLI").toString();
    c.setField(QString::fromLatin1(para[0]), rua);
    // The sources pair with para[1] to para[5] by position: district, city, state, postal code,
    // complement. A caller's list must keep this order after its address field, or values land in
    // the wrong columns.
    const char *const de[] = {"BAICLI", "CIDCLI", "ESTCLI", "CEPCLI", "COMPCLI"};
    for (int i = 0; i < 5; ++i)
        c.setField(QString::fromLatin1(para[i + 1]), c.field(QString::fromLatin1(de[i])));
}

} // namespace

void CadastroDeCliente::OMesmoEntrega(TT_CLI &c)
{
    static const char *const para[6] = {"ENDENT", "BAIENT", "CIDENT", "ESTENT", "CEPENT", "COMENT"};
    copiar(c, para);
}

void CadastroDeCliente::OMesmoCobranca(TT_CLI &c)
{
    static const char *const para[6] = {"ENDCOB", "BAICOB", "CIDCOB", "ESTCOB", "CEPCOB", "COMPCOB"};
    copiar(c, para);
    // The billing address also has a reference field, which the shared copy does not cover; the
    // delivery copy sets none.
    c.setField(u"REFCOB", c.field(u"PREFCLI"));
}

void CadastroDeCliente::CepGenerico(TT_CLI &c, bool consumidorFinal)
{
    // The street goes in both cases; a final consumer keeps number, state, city and district. The
    // postal code itself is left as typed.
    c.setField(u"ENDCLI", QString());
    if (consumidorFinal)
        return;
    for (const char *campo : {"NUMCLI", "ESTCLI", "CIDCLI", "BAICLI"})
        c.setField(QString::fromLatin1(campo), QString());
}

void CadastroDeCliente::Excluir(int cdcli, int cdemp, const QString &usuario, const QString &hostname)
{
    // The user deleting the customer replaces the one in usucadcli. Code and company are each
    // bound twice, first for the customer row and then for the sales subquery, so the value list
    // must keep that order.
    const int marcadas = m_session.command(
        u"UPDATE t_cli SET isdeleted = ?, usucadcli = ?, hostname = ?, ativocli = 'N', updatedat = %1 "
        "WHERE cdcli = ? AND cdemp = ? AND NOT EXISTS (SELECT 1 FROM t_vendas v WHERE v.cdcli_v = ? AND v.empcli = ?)"_s
            .arg(m_session.dialect().now()),
        {true, usuario, hostname, cdcli, cdemp, cdcli, cdemp});
    if (marcadas > 0)
        return;
    // Nothing was marked, so this second query only picks the message: a sale explains the
    // refusal, and otherwise no row matched this code in this company.
    if (m_session.scalar(u"SELECT 1 FROM t_vendas WHERE cdcli_v = ? AND empcli = ?"_s, {cdcli, cdemp}).isValid())
        throw Error(u"Erro!, Existe movimento para este cliente!"_s);
    throw Error(u"Cliente não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
}

} // namespace vx::registers
