/*
 * Reads the finance registers and cash tables and turns their rows into small structs and lists.
 * Plain code-and-name lists go through linhas, which builds the SELECT from a Cadastro and hands
 * it to lista; single names mostly go through nome, and queries with more columns run on the
 * session directly. Each call queries again through the one Session held by reference, with no
 * result kept, so the session must outlive the object. Values are bound to placeholders in the
 * order these stand in the SQL, while table and column names go in as text.
 */
#include "finance/receivables/ListasDaFinanca.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

// Reads by position: the SQL must select the code first and the text second. The code stays a
// QVariant, so numeric and text codes both pass through unchanged.
QList<ItemDaLista> ListasDaFinanca::lista(const QString &sql, const QVariantList &valores) const
{
    QList<ItemDaLista> itens;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next())
        itens << ItemDaLista{q.value(0), q.value(1).toString().trimmed()};
    return itens;
}

// Takes the first column of each row. A null comes out as an empty entry rather than being
// skipped, so a query that wants no blanks must exclude them itself.
QStringList ListasDaFinanca::textos(const QString &sql) const
{
    QStringList out;
    QSqlQuery q = m_session.exec(sql);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// An invalid QVariant is taken as "no such row" and gives nullopt; a valid one, even if null or
// blank, gives a string that may be empty. Callers can thus tell a missing row from a row without
// a name.
std::optional<QString> ListasDaFinanca::nome(const QString &sql, const QVariantList &valores) const
{
    const QVariant v = m_session.scalar(sql, valores);
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

namespace {

// The condition on a name column (one of the program's own) the list asks.
void ExigirNome(QStringList &condicoes, const QString &coluna, NomeDaLinha nome)
{
    // Neither condition carries a placeholder, so adding one never shifts the bound values. A null
    // name fails both: COALESCE turns it into '', and TRIM of null compares as unknown, which
    // WHERE rejects.
    switch (nome) {
    case NomeDaLinha::Qualquer:
        break;
    case NomeDaLinha::Gravado:
        condicoes << u"COALESCE(%1, '') <> ''"_s.arg(coluna);
        break;
    case NomeDaLinha::Preenchido:
        condicoes << u"TRIM(%1) <> ''"_s.arg(coluna);
        break;
    }
}

} // namespace

// A register's table and its code and name columns.
struct ListasDaFinanca::Cadastro
{
    // These go into the SQL as text, since identifiers cannot be bound; they must be literals of
    // the program, never input.
    QString tabela, codigo, nome;
};

// Takes condicoes by value because the name condition is appended to it. The placeholders in
// condicoes must match valores in number and order. For sellers of company 3 with a name, by name,
// the result is "SELECT CDVEN, DEVEN FROM T_VENDE WHERE CDEMP = ? AND TRIM(DEVEN) <> '' ORDER BY
// DEVEN, CDVEN" with 3 bound.
QList<ItemDaLista> ListasDaFinanca::linhas(const Cadastro &c, QStringList condicoes, const QVariantList &valores,
                                           NomeDaLinha nome, OrdemDaLista ordem) const
{
    ExigirNome(condicoes, c.nome, nome);
    QString sql = u"SELECT %1, %2 FROM %3"_s.arg(c.codigo, c.nome, c.tabela);
    // WHERE is left out when no condition remains, as an empty one would be invalid SQL.
    if (!condicoes.isEmpty())
        sql += u" WHERE "_s + condicoes.join(u" AND "_s);
    sql +=
        ordem == OrdemDaLista::PorNome ? u" ORDER BY %2, %1"_s.arg(c.codigo, c.nome) : u" ORDER BY %1"_s.arg(c.codigo);
    return lista(sql, valores);
}

QList<int> ListasDaFinanca::Empresas(bool comNome) const
{
    QList<int> codigos;
    QSqlQuery q = m_session.exec(comNome ? u"SELECT CDEMP FROM T_EMP WHERE COALESCE(DEEMP, '') <> '' ORDER BY CDEMP"_s
                                         : u"SELECT CDEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next())
        codigos << q.value(0).toInt();
    return codigos;
}

// The name tested is the legal one (DEEMP) while the text listed is APELIDO, so the condition is
// passed by hand and linhas is told Qualquer. A listed company may therefore still show an empty
// short name.
QList<ItemDaLista> ListasDaFinanca::ApelidosDasEmpresas(bool comNome) const
{
    return linhas({u"T_EMP"_s, u"CDEMP"_s, u"APELIDO"_s},
                  comNome ? QStringList{u"TRIM(COALESCE(DEEMP, '')) <> ''"_s} : QStringList{}, {},
                  NomeDaLinha::Qualquer, OrdemDaLista::PorCodigo);
}

QList<ItemDaLista> ListasDaFinanca::ApelidosOuRazoesDasEmpresas() const
{
    QList<ItemDaLista> itens;
    QSqlQuery q = m_session.exec(u"SELECT CDEMP, APELIDO, DEEMP FROM T_EMP ORDER BY CDEMP"_s);
    while (q.next()) {
        const QString apelido = q.value(1).toString().trimmed();
        // The fallback is decided after trimming, so a short name of spaces counts as missing and
        // the legal name takes its place.
        itens << ItemDaLista{q.value(0), apelido.isEmpty() ? q.value(2).toString().trimmed() : apelido};
    }
    return itens;
}

QString ListasDaFinanca::RazaoDaEmpresa(qint64 cdemp) const
{
    return m_session.scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString().trimmed();
}

// Reuses ItemDaLista as a pair: codigo holds the legal name and texto the short name, not a
// company code.
std::optional<ItemDaLista> ListasDaFinanca::RazaoEApelidoDaEmpresa(qint64 cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT DEEMP, APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return ItemDaLista{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
}

std::optional<QString> ListasDaFinanca::ApelidoDaEmpresa(int cdemp) const
{
    return nome(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
}

QString ListasDaFinanca::FantasiaDaEmpresa(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT FANTEMP, DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return {};
    const QString fantasia = q.value(0).toString().trimmed();
    return fantasia.isEmpty() ? q.value(1).toString().trimmed() : fantasia;
}

// Selects a constant, so the validity of the result depends on the row existing and not on a
// column's content.
bool ListasDaFinanca::EmpresaExiste(int cdemp) const
{
    return m_session.scalar(u"SELECT 1 FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).isValid();
}

std::optional<EncargosDaEmpresa> ListasDaFinanca::EncargosDaEmpresaDoTitulo(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT JURDIA, MULAPV, APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    // The two charges stay as QVariant so that a null column is not flattened into a rate of 0.
    return EncargosDaEmpresa{q.value(0), q.value(1), q.value(2).toString().trimmed()};
}

std::optional<TelefonesDaEmpresa> ListasDaFinanca::Telefones(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT DDDEMP, FAXEMP, FONEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    // Filled by position: the column order DDD, FAX, FONE must follow the field order of
    // TelefonesDaEmpresa, or numbers swap silently, all three being strings.
    return TelefonesDaEmpresa{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed()};
}

std::optional<RemetenteDaEmpresa> ListasDaFinanca::Remetente(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT EMAILEMP, SENHAEMAIL, APELIDO, DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        return std::nullopt;
    return RemetenteDaEmpresa{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

QList<ItemDaLista> ListasDaFinanca::Bancos(FiltroDeBancos filtro, OrdemDaLista ordem) const
{
    QStringList condicoes;
    NomeDaLinha nome = NomeDaLinha::Qualquer;
    // The filters differ in how they treat a null ATIVO: NaoInativos reads it as '' and keeps the
    // row, Ativos reads it as 'N' and drops it. Only ComNome asks for a filled name.
    switch (filtro) {
    case FiltroDeBancos::Todos:
        break;
    case FiltroDeBancos::ComNome:
        nome = NomeDaLinha::Preenchido;
        break;
    case FiltroDeBancos::NaoInativos:
        condicoes << u"COALESCE(ATIVO, '') <> 'N'"_s;
        break;
    case FiltroDeBancos::AtivosComConta:
        condicoes << u"CONTA IS NOT NULL"_s;
        // AtivosComConta is Ativos plus an account, so it goes on to add the ATIVO condition as
        // well.
        [[fallthrough]];
    case FiltroDeBancos::Ativos:
        condicoes << u"COALESCE(ATIVO, 'N') <> 'N'"_s;
        break;
    }
    return linhas({u"T_BCO"_s, u"CDBAN"_s, u"DEBAN"_s}, condicoes, {}, nome, ordem);
}

// Trims inside the SQL so that DISTINCT compares trimmed values: two rows that differ only in
// padding become one. ORDER BY uses column positions to sort by those same trimmed expressions.
QList<ItemDaLista> ListasDaFinanca::BancosDistintos() const
{
    return lista(u"SELECT DISTINCT TRIM(CDBAN), TRIM(DEBAN) FROM T_BCO ORDER BY 1, 2"_s);
}

// Trims both the column and the argument, so a code stored with padding matches the one given
// without it, and the reverse.
std::optional<QString> ListasDaFinanca::NomeDoBanco(const QString &cdban) const
{
    return nome(u"SELECT DEBAN FROM T_BCO WHERE TRIM(CDBAN) = ?"_s, {cdban.trimmed()});
}

QVariant ListasDaFinanca::TaxaDoBoleto(const QString &cdban) const
{
    return m_session.scalar(u"SELECT TXEMISBOL FROM T_BCO WHERE TRIM(CDBAN) = ?"_s, {cdban.trimmed()});
}

namespace {

// The conditions of the account filter, its nature a bound value.
QStringList CondicoesDasContas(const FiltroDeContas &f, QVariantList &valores)
{
    // Adds each placeholder together with its value, after whatever valores already holds; the
    // caller must place these conditions after its own in the same order. The name requirement of
    // the filter is not handled here.
    QStringList condicoes;
    if (f.natureza != FiltroDeContas::Natureza::Qualquer) {
        condicoes << u"DEBCRE = ?"_s;
        valores << (f.natureza == FiltroDeContas::Natureza::Credito ? u"C"_s : u"D"_s);
    }
    if (f.analiticas)
        condicoes << u"TIPO = 'A'"_s;
    return condicoes;
}

} // namespace

// The name requirement is passed on to linhas, which turns it into a condition.
QList<ItemDaLista> ListasDaFinanca::Contas(const FiltroDeContas &filtro) const
{
    QVariantList valores;
    const QStringList condicoes = CondicoesDasContas(filtro, valores);
    return linhas({u"T_PLACON"_s, u"CODRED"_s, u"DECTA"_s}, condicoes, valores, filtro.nome, OrdemDaLista::PorNome);
}

QList<ContaDoPlano> ListasDaFinanca::ContasPeloPlano() const
{
    QList<ContaDoPlano> contas;
    QSqlQuery q = m_session.exec(u"SELECT CODCTA, DECTA, CODRED FROM T_PLACON ORDER BY DECTA, CODRED"_s);
    while (q.next()) {
        ContaDoPlano c;
        c.codcta = q.value(0).toString().trimmed();
        c.decta = q.value(1).toString().trimmed();
        c.codred = q.value(2).toInt();
        contas << c;
    }
    return contas;
}

std::optional<QString> ListasDaFinanca::NomeDaConta(int codred, const FiltroDeContas &filtro) const
{
    // CODRED comes first in both lists, keeping values and placeholders aligned: account 12 as a
    // credit account gives "CODRED = ? AND DEBCRE = ?" with 12 and "C".
    QVariantList valores{codred};
    QStringList condicoes = QStringList{u"CODRED = ?"_s} + CondicoesDasContas(filtro, valores);
    // Needed here because this query does not pass through linhas, which would otherwise add the
    // name condition.
    ExigirNome(condicoes, u"DECTA"_s, filtro.nome);
    return nome(u"SELECT DECTA FROM T_PLACON WHERE "_s + condicoes.join(u" AND "_s), valores);
}

QString ListasDaFinanca::CodigoDaConta(int codred) const
{
    return m_session.scalar(u"SELECT CODCTA FROM T_PLACON WHERE CODRED = ?"_s, {codred}).toString().trimmed();
}

// The filters exclude one another: QueLancamNoCaixa tests LANCACX alone and may list types without
// a name.
QList<ItemDaLista> ListasDaFinanca::TiposDePagamento(FiltroDeTipos filtro, OrdemDaLista ordem) const
{
    return linhas({u"T_TPGTO"_s, u"CDTPG"_s, u"DETPG"_s},
                  filtro == FiltroDeTipos::QueLancamNoCaixa ? QStringList{u"LANCACX = 'S'"_s} : QStringList{}, {},
                  filtro == FiltroDeTipos::ComNome ? NomeDaLinha::Preenchido : NomeDaLinha::Qualquer, ordem);
}

int ListasDaFinanca::ContaDoTipo(int cdtpg) const
{
    // toInt turns both a missing type and a null account into 0.
    return m_session.scalar(u"SELECT CODRED FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toInt();
}

bool ListasDaFinanca::TipoPedeCheques(int cdtpg) const
{
    // A missing type or a null mark becomes an empty string, which differs from "S", so the answer
    // is false.
    return m_session.scalar(u"SELECT COMPLCHEQ FROM T_TPGTO WHERE CDTPG = ?"_s, {cdtpg}).toString().trimmed() == u"S";
}

QList<ItemDaLista> ListasDaFinanca::CondicoesComNome(OrdemDaLista ordem) const
{
    return linhas({u"T_FPGTO"_s, u"CDFPG"_s, u"DEFPG"_s}, {}, {}, NomeDaLinha::Preenchido, ordem);
}

QList<ItemDaLista> ListasDaFinanca::Vendedores(const FiltroDeVendedores &filtro, OrdemDaLista ordem) const
{
    QStringList condicoes;
    QVariantList valores;
    // Tests that a company was given, not that it is nonzero, so company 0 would also filter.
    if (filtro.empresa) {
        condicoes << u"CDEMP = ?"_s;
        valores << *filtro.empresa;
    }
    return linhas({u"T_VENDE"_s, u"CDVEN"_s, u"DEVEN"_s}, condicoes, valores,
                  filtro.comNome ? NomeDaLinha::Preenchido : NomeDaLinha::Qualquer, ordem);
}

// Has no DISTINCT: two sellers of the same name give two entries.
QStringList ListasDaFinanca::NomesDosVendedores() const
{
    return textos(u"SELECT DEVEN FROM T_VENDE ORDER BY 1"_s);
}

// "Latest" goes by the opening's code, not by DATABE; openings sharing a code follow by company.
QList<AberturaDeCaixa> ListasDaFinanca::AberturasDeCaixa() const
{
    QList<AberturaDeCaixa> aberturas;
    QSqlQuery q = m_session.exec(u"SELECT CODABE, CODUSU, DATABE, CODEMP FROM T_CXABE ORDER BY CODABE DESC, CODEMP"_s);
    while (q.next())
        aberturas << AberturaDeCaixa{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2), q.value(3).toInt()};
    return aberturas;
}

// EXISTS instead of a join lists a seller once however many payments match. NRVEN is read
// according to TIPO: for 'V' it is matched with EMPVEN to a sale, for 'L' it is matched alone to a
// rental's AUTOCOD. The opening and company are bound twice, once per subquery.
QList<ItemDaLista> ListasDaFinanca::VendedoresDoCaixa(int nrcx, int cdemp) const
{
    // A sale names its seller; a rental its attendant.
    return lista(u"SELECT E.CDVEN, E.DEVEN FROM T_VENDE E WHERE TRIM(E.DEVEN) <> '' AND ("
                 "EXISTS (SELECT 1 FROM T_PGCAIXA P JOIN T_VENDAS V ON V.NRVEN_V = P.NRVEN AND V.CDEMP_V = P.EMPVEN "
                 "WHERE P.NRCX = ? AND P.CDEMP = ? AND P.TIPO = 'V' AND V.CDVEN_V = E.CDVEN) OR "
                 "EXISTS (SELECT 1 FROM T_PGCAIXA P JOIN T_LOCACAO L ON L.AUTOCOD = P.NRVEN "
                 "WHERE P.NRCX = ? AND P.CDEMP = ? AND P.TIPO = 'L' AND L.ATENDENTE = E.CDVEN)) ORDER BY E.CDVEN"_s,
                 {nrcx, cdemp, nrcx, cdemp});
}

// Here too EXISTS keeps a type to one row, even when many payments of the opening used it.
QList<ItemDaLista> ListasDaFinanca::TiposDoCaixa(int nrcx, int cdemp) const
{
    return lista(u"SELECT T.CDTPG, T.DETPG FROM T_TPGTO T WHERE TRIM(T.DETPG) <> '' AND "
                 "EXISTS (SELECT 1 FROM T_PGCAIXA P WHERE P.NRCX = ? AND P.CDEMP = ? AND P.CDTPG = T.CDTPG) "
                 "ORDER BY T.CDTPG"_s,
                 {nrcx, cdemp});
}

std::optional<QString> ListasDaFinanca::NomeDoFornecedor(int cdfor, int cdemp) const
{
    return nome(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s, {cdfor, cdemp});
}

std::optional<FornecedorDoTitulo> ListasDaFinanca::FornecedorParaTitulo(int cdfor, int cdemp) const
{
    QSqlQuery q =
        m_session.exec(u"SELECT DEFOR, CODRED, JURFOR, MULFOR FROM T_FOR WHERE CDFOR = ? AND CDEMP = ?"_s, {cdfor, cdemp});
    if (!q.next())
        return std::nullopt;
    // Interest and fine keep their QVariant form, so null stays apart from 0, whereas a null
    // CODRED becomes 0.
    return FornecedorDoTitulo{q.value(0).toString().trimmed(), q.value(1).toInt(), q.value(2), q.value(3)};
}

std::optional<QString> ListasDaFinanca::NomeDoCliente(const QString &chave, int cdemp, bool porMatricula) const
{
    // The membership number is text; the customer code a number.
    if (porMatricula)
        return nome(u"SELECT DECLI FROM T_CLI WHERE MATRICULA = ? AND CDEMP = ?"_s, {chave.trimmed(), cdemp});
    // Text that is not a whole number converts to 0, so the query then looks for customer 0
    // instead of failing.
    return nome(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {chave.trimmed().toInt(), cdemp});
}

std::optional<ClienteDoTitulo> ListasDaFinanca::ClienteParaTitulo(int cdcli, int cdemp) const
{
    QSqlQuery q =
        m_session.exec(u"SELECT CDCLI, DECLI, PORTCLI, CDEMP FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    // PORTCLI goes out twice: as a number, where null and non-numeric text both become 0, and as
    // the untrimmed text.
    return ClienteDoTitulo{q.value(1).toString().trimmed(), q.value(2).toInt(), q.value(2).toString(),
                           q.value(3).toInt()};
}

bool ListasDaFinanca::ClienteExiste(int cdcli) const
{
    return m_session.scalar(u"SELECT CDCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).isValid();
}

// Gives an empty string both for an unknown customer and for one with no name; ClienteExiste tells
// the two apart.
QString ListasDaFinanca::NomeDoClientePorCodigo(int cdcli) const
{
    return m_session.scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).toString().trimmed();
}

std::optional<ClienteDoDocumento> ListasDaFinanca::ClienteParaRecibo(int cdcli) const
{
    QSqlQuery q = m_session.exec(u"SELECT CDCLI, DECLI, CNPJ_CPFCLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli});
    if (!q.next())
        return std::nullopt;
    // The telephone and area code are left empty, as this query does not read them.
    return ClienteDoDocumento{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), {},
                              {}};
}

std::optional<ClienteDoDocumento> ListasDaFinanca::ClienteParaCheque(int cdcli, int cdemp) const
{
    QSqlQuery q = m_session.exec(
        u"SELECT DECLI, CNPJ_CPFCLI, FONECLI, DDDCLI FROM T_CLI WHERE CDCLI = ? AND CDEMP = ?"_s, {cdcli, cdemp});
    if (!q.next())
        return std::nullopt;
    // The code is the one asked for, not read back; the number comes before the area code to match
    // the struct's field order.
    return ClienteDoDocumento{cdcli, q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                              q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
}

QStringList ListasDaFinanca::CidadesDosClientes() const
{
    return textos(u"SELECT DISTINCT CIDCLI FROM T_CLI ORDER BY 1"_s);
}

// In the result codigo holds the supplier's company (CDEMP), not the supplier code the caller
// already has. If several companies use the code, the first row returned is taken, with no order
// set.
std::optional<ItemDaLista> ListasDaFinanca::FornecedorPorCodigo(int cdfor) const
{
    QSqlQuery q = m_session.exec(u"SELECT DEFOR, CDEMP FROM T_FOR WHERE CDFOR = ?"_s, {cdfor});
    if (!q.next())
        return std::nullopt;
    return ItemDaLista{q.value(1).toInt(), q.value(0).toString().trimmed()};
}

QList<ItemDaLista> ListasDaFinanca::Bloqueios() const
{
    return lista(u"SELECT CDBLOQ, DEBLOQ FROM T_BLOQ ORDER BY CDBLOQ"_s);
}

// Starts from the cash flow entries and keeps a user only if T_USERS marks that code 'S', so codes
// no longer in T_USERS drop out.
QStringList ListasDaFinanca::UsuariosDoFluxoDeCaixa() const
{
    return textos(u"SELECT DISTINCT F.CODUSU FROM T_FLUXOCX F WHERE EXISTS (SELECT 1 FROM T_USERS U WHERE U.CDUSU = "
                  "F.CODUSU AND U.ATIVO = 'S') ORDER BY F.CODUSU"_s);
}

// The table name cannot be bound, so it is checked against the two accepted names, ignoring case,
// before it enters the SQL; any other name throws Error and no query runs.
QStringList ListasDaFinanca::UsuariosDasBaixas(const QString &tabela) const
{
    // The table name is the program's own, never typed: only the two settlement tables.
    if (tabela.compare(u"T_RECB", Qt::CaseInsensitive) != 0 && tabela.compare(u"T_PAGB", Qt::CaseInsensitive) != 0)
        throw Error(u"Tabela de baixas desconhecida: %1"_s.arg(tabela));
    QStringList usuarios;
    // TRIM is inside DISTINCT, so a code stored with and without padding counts once; null and
    // blank users fail the condition. The values arrive trimmed, hence no trimming in the loop.
    QSqlQuery q =
        m_session.exec(u"SELECT DISTINCT TRIM(CODUSU) FROM %1 WHERE TRIM(CODUSU) <> '' ORDER BY 1"_s.arg(tabela));
    while (q.next())
        usuarios << q.value(0).toString();
    return usuarios;
}

} // namespace vx::finance
