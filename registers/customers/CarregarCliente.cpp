/*
 * Loads one row of t_cli into a new customer object by calling a setter for each column. The
 * column list drives both the SELECT and the order of the calls, while a table generated from the
 * member macro maps each lowercased name to its setter. The whole row is copied and the query
 * finished before the object is made, so no result is open on the session while the setters' rules
 * run.
 */
#include "registers/customers/CarregarCliente.h"

#include "core/db/Session.h"
#include "core/orm/Record.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The t_cli columns read into the object, in the order their setters run:
// each rule finds the members it reads already set.
const char *const Colunas[] = {
    "cdemp", "cdcli", "oldcod", "tipocli", "decli", "fantcli", "endcli", "baicli", "cepcli", "cidcli", "estcli",
    "dddcli", "cfopcli", "fonecli", "ramalcli", "faxcli", "emailcli", "sitecli", "cnpj_cpfcli", "insc_rgcli",
    "inscmun", "cndpgtocli", "portcli", "precpra", "endcob", "baicob", "cepcob", "cidcob", "estcob", "respcli",
    "fonerespcli", "percomresp", "endent", "comEnt", "baient", "cepent", "cident", "estent", "prefcli", "lmtcredcli",
    "codbloq", "aval_cli", "codvencli", "usoexclu", "datacadcli", "usucadcli", "nasctocli", "ObsCli1", "ObsCli2",
    "ObsCli3", "ObsCli4", "ObsCli5", "spcpai", "spcmae", "dataspc", "dataser", "usuchek", "ocSN", "msnVend",
    "ativocli", "CelCli", "OrgaoEmisRG", "UfEmisRG_IE", "CliAtac", "contabil", "contato", "incentiv", "suframa",
    "compcob", "refcob", "AliqInterna", "DataultAlt", "numcli", "diavencto", "conv", "capital", "codbaicli",
    "codcidcli", "EndSocio01", "EndSocio02", "EndSocio03", "fone2", "fone3", "fonRefCom1", "fonRefCom2",
    "fonRefCom3", "PercPart01", "PercPart02", "PercPart03", "RefBan1", "RefBan2", "RefBan3", "refcom1", "refcom2",
    "refcom3", "segcli", "Socio01", "Socio02", "Socio03", "PrecoUsa", "bpostal", "grupocli", "Nacionalidade",
    "Naturalidade", "DocIdentidade", "EstadoCivil", "TipoSanguineo", "filiacao", "CNH", "Classificacao", "PlacaNac",
    "PlacaMun", "DtAdmissao", "Matricula", "DtAprovacao", "Dependentes1", "Dependentes2", "Dependentes3",
    "Dependentes4", "ReceberNewsSn", "ReceberNewSn", "DtValidade", "VlrMensal", "NivDep1", "TpSang1", "NivDep2",
    "TpSang2", "NivDep3", "TpSang3", "NivDep4", "TpSang4", "DTUltAtiv", "MensalSN", "codtpg", "pais", "PrRural",
    "cdcliExt", "RetISS", "ConfMail", "Est_civil", "nascimento", "profissao", "proximode", "casa_prop", "tempo",
    "emp_trabalha", "end_empre", "bai_empre", "fone_empre", "ramal_empre", "temp_serv", "renda_empre", "outra_renda",
    "conjuge", "empre_conj", "end_emp_conj", "bai_emp_conj", "fon_emp_conj", "ram_emp_conj", "temp_ser_conj", "pai",
    "mae", "end_residenc", "nome_paren", "nome_amigo", "emp_conj", "dddcont", "dddcel", "compcli", "userRestCli",
    "IDSession", "UserRest"
};

// Declared without a body on purpose: a member of a type with no specialisation below fails at
// link time instead of being converted in some default way. A NULL column gives an empty text or a
// zero in the text, int and double versions.
template<typename T>
T ler(const QVariant &v);
template<>
QString ler<QString>(const QVariant &v) { return v.toString(); }
template<>
int ler<int>(const QVariant &v) { return v.toInt(); }
template<>
double ler<double>(const QVariant &v) { return v.toDouble(); }
template<>
Currency ler<Currency>(const QVariant &v) { return Currency::fromVariant(v); }
template<>
QDateTime ler<QDateTime>(const QVariant &v)
{
    return orm::convertTo(orm::ValueType::DateTime, v).toDateTime();
}

using Atribuir = void (*)(iCliente &, const QVariant &);

// The macro makes one entry for each member, pairing its lowercased name with a small function
// that converts the value to the member's type and calls the setter. Both kinds of member in the
// list get the same treatment. The table is built on the first call and shared after that.
const QHash<QString, Atribuir> &setters()
{
#define VX_CLIENTE_SETTER(nome, tipo, parametro) \
    {QStringLiteral(#nome).toLower(), [](iCliente &c, const QVariant &v) { c.nome(ler<tipo>(v)); }},
    static const QHash<QString, Atribuir> s{VX_CLIENTE_MEMBROS(VX_CLIENTE_SETTER, VX_CLIENTE_SETTER)};
#undef VX_CLIENTE_SETTER
    return s;
}

// Joins the names in the order of the array, so result column c is always Colunas[c]: 0 is cdemp,
// 1 is cdcli.
QString comando()
{
    QStringList nomes;
    for (const char *c : Colunas)
        nomes << QString::fromLatin1(c);
    return u"SELECT "_s + nomes.join(u", "_s) + u" FROM t_cli WHERE cdcli = ? AND cdemp = ?"_s;
}

} // namespace

std::shared_ptr<iCliente> CarregarCliente(Session &session, int cdcli, int cdemp, int ClientePadrao,
                                          const QString &UfEmitente, RegrasDoCliente regras)
{
    // The text does not depend on the arguments, so it is built once and kept; code and company
    // are bound at each call.
    static const QString sql = comando();
    QSqlQuery q = session.exec(sql, {cdcli, cdemp});
    if (!q.next())
        return nullptr;
    QVariantList linha;
    for (int c = 0; c < int(std::size(Colunas)); ++c)
        linha << q.value(c);
    q.finish();

    // A session already set in the rules is kept; otherwise they get the one used for this load,
    // which must then outlive any use the customer makes of it.
    if (!regras.session)
        regras.session = &session;
    std::shared_ptr<iCliente> cliente = TCliente::New(std::move(regras));
    const auto &s = setters();
    // The comparison is exact, capitals included, so the name must be spelled here as in Colunas.
    // Were it not found, uf would be one past the end of the row.
    const int uf = int(std::find_if(std::begin(Colunas), std::end(Colunas),
                                    [](const char *c) { return qstrcmp(c, "UfEmisRG_IE") == 0; }) -
                       std::begin(Colunas));
    // These three are set ahead of the loop so that the rules run by the later setters already
    // find them. The loop then skips the column uf, which would otherwise be set a second time.
    cliente->UfEmisRG_IE(linha.at(uf).toString()).ClientePadrao(ClientePadrao).UfEmitente(UfEmitente);
    for (int c = 0; c < int(std::size(Colunas)); ++c)
        if (c != uf)
            s.value(QString::fromLatin1(Colunas[c]).toLower())(*cliente, linha.at(c));
    return cliente;
}

} // namespace vx::registers
