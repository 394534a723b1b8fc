/*
 * Runs the fixed queries behind the sales screens and turns their rows into plain lists, names and
 * small records. The public methods mostly supply SQL and bound values, while a few private
 * helpers execute it through the shared session and shape the result by column position: code and
 * text pairs, texts, codes, or a single text. Customers and products have one reader each, which
 * takes the condition as SQL text, so that lookups by different keys fill the same record. The
 * methods that return a name build on the record lookups or on a single value, and give an empty
 * text when there is no row. Nothing is cached, so each call reads the database again.
 */
#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/db/ValoresSql.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales {

namespace {

// Compares the trimmed column with one mark, case included: "S " is marked, "s" is not. A NULL
// column reads as empty text and so matches neither "S" nor "N".
bool marcado(const QVariant &v, QStringView marca = u"S")
{
    return v.toString().trimmed() == marca;
}

} // namespace

QString TextoComCodigo(const ItemDaLista &item, const QString &separador)
{
    // Three digits is a minimum width: 7 gives "007" and 1234 stays "1234". The separator and the
    // text go in by one two-argument call, so a "%1" inside the text is not taken for a
    // placeholder. A code that is not a number prints as "000".
    return u"%1%2%3"_s.arg(item.codigo.toLongLong(), 3, 10, QLatin1Char('0')).arg(separador, item.texto);
}

// Gives exactly two values, lower bound first, to bind to a ">= ?" followed by a "<= ?". An open
// side still gets a far bound, so the query text is the same with or without dates. The same day
// on both sides covers that day from its first second to 23:59:59.
QVariantList PeriodoDasVendas(const QDate &de, const QDate &ate)
{
    return {de.isValid() ? sql::momento(de.startOfDay()) : QVariant(u"1901-01-01 00:00:00"_s),
            ate.isValid() ? sql::momento(QDateTime(ate, QTime(23, 59, 59))) : QVariant(u"2100-12-31 00:00:00"_s)};
}

// The query must select the code first and the text second, since the columns are read by
// position. The code stays a QVariant, so numeric and text codes both pass through unchanged; only
// the text is trimmed.
QList<ItemDaLista> ListasDasVendas::lista(const QString &sql, const QVariantList &valores) const
{
    QList<ItemDaLista> itens;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next())
        itens << ItemDaLista{q.value(0), q.value(1).toString().trimmed()};
    return itens;
}

// Reads the first column only. The trimming happens after the query, so a DISTINCT in the SQL
// still compares the untrimmed values; a list that must be unique once trimmed has to trim in SQL,
// as Marcas does.
QStringList ListasDasVendas::textos(const QString &sql, const QVariantList &valores) const
{
    QStringList out;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// A NULL or non-numeric code would come out as 0, because toInt reports no failure here.
QList<int> ListasDasVendas::codigos(const QString &sql, const QVariantList &valores) const
{
    QList<int> out;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

// A missing row and a NULL column both end as an empty text. A caller that must tell them apart
// reads the scalar itself, as NomeDoCfop does.
QString ListasDasVendas::texto(const QString &sql, const QVariantList &valores) const
{
    return m_session.scalar(sql, valores).toString().trimmed();
}

// COALESCE turns a NULL name into a blank one, so a single test drops both. The same condition
// serves the other "ComNome" lists.
QList<int> ListasDasVendas::Empresas(bool comNome) const
{
    return codigos(comNome ? u"SELECT cdemp FROM t_emp WHERE TRIM(COALESCE(deemp, '')) <> '' ORDER BY cdemp"_s
                           : u"SELECT cdemp FROM t_emp ORDER BY cdemp"_s);
}

QList<int> ListasDasVendas::EmpresasDoUsuario(const QString &codusu) const
{
    return codigos(u"SELECT DISTINCT codemp FROM t_usere WHERE TRIM(codusu) = ? ORDER BY codemp"_s, {codusu.trimmed()});
}

// The code is the second sort key so that companies sharing a short name keep a fixed order.
QList<ItemDaLista> ListasDasVendas::ApelidosDasEmpresas(bool porApelido) const
{
    return lista(porApelido ? u"SELECT cdemp, apelido FROM t_emp ORDER BY apelido, cdemp"_s
                            : u"SELECT cdemp, apelido FROM t_emp ORDER BY cdemp"_s);
}

QList<ItemDaLista> ListasDasVendas::ApelidosDasEmpresasDoUsuario(const QString &codusu) const
{
    // EXISTS only tests for a link between user and company, so several link rows for one pair
    // still list the company once; a join would repeat it.
    return lista(u"SELECT e.cdemp, e.apelido FROM t_emp e WHERE TRIM(COALESCE(e.deemp, '')) <> '' AND EXISTS (SELECT 1 "
                 "FROM t_usere u WHERE TRIM(u.codusu) = ? AND u.codemp = e.cdemp) ORDER BY e.cdemp"_s,
                 {codusu.trimmed()});
}

QList<ItemDaLista> ListasDasVendas::ApelidosDasEmpresasAtivas() const
{
    // NULL needs its own test, since it matches no value of an IN list and the company would drop
    // out.
    return lista(u"SELECT cdemp, apelido FROM t_emp WHERE ativaemp IS NULL OR ativaemp IN ('S', '') ORDER BY cdemp"_s);
}

QList<ItemDaLista> ListasDasVendas::RazoesDasEmpresas() const
{
    return lista(u"SELECT cdemp, deemp FROM t_emp ORDER BY cdemp"_s);
}

std::optional<DadosDaEmpresa> ListasDasVendas::Empresa(int cdemp) const
{
    QSqlQuery q = m_session.exec(u"SELECT deemp, fantemp, apelido, cnpjemp, cepemp, represn, caminhonfc, caminhonfe "
                                 "FROM t_emp WHERE cdemp = ?"_s,
                                 {cdemp});
    if (!q.next())
        return std::nullopt;
    // Column numbers follow the SELECT, and the record is filled in the order its fields are
    // declared. They are all strings, so a swapped column still compiles and shows only as wrong
    // data. Change the three together.
    auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
    return DadosDaEmpresa{t(0), t(1), t(2), t(3), t(4), t(5).toUpper(), t(6), t(7)};
}

QString ListasDasVendas::RazaoDaEmpresa(int cdemp) const
{
    const std::optional<DadosDaEmpresa> e = Empresa(cdemp);
    return e ? e->deemp : QString();
}

// The condition is joined to the SQL as it stands, so it must be text written in this class, with
// user values passed only through the "?" marks. It may end in an ORDER BY, and then the order
// decides which customer is returned, because only the first row is read.
std::optional<DadosDoCliente> ListasDasVendas::cliente(const QString &where, const QVariantList &valores) const
{
    QSqlQuery q = m_session.exec(u"SELECT cdcli, cdemp, decli, cnpj_cpfcli, emailcli, aval_cli, endcli, numcli, baicli, "
                                 "cidcli, compcli, prefcli, precpra, confmail, cliatac FROM t_cli WHERE "_s
                                     + where,
                                 valores);
    if (!q.next())
        return std::nullopt;
    auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
    DadosDoCliente c;
    c.cdcli = q.value(0).toInt();
    c.cdemp = q.value(1).toInt();
    c.decli = t(2);
    c.cnpjCpf = t(3);
    c.email = t(4);
    c.avaliacao = t(5);
    c.endereco = t(6);
    c.numero = t(7);
    c.bairro = t(8);
    c.cidade = t(9);
    c.complemento = t(10);
    c.referencia = t(11);
    // A NULL number becomes 0 here, the same as a stored 0.
    c.tabelaDePreco = q.value(12).toInt();
    c.confirmacoesDoEmail = q.value(13).toInt();
    c.atacado = t(14);
    return c;
}

std::optional<DadosDoCliente> ListasDasVendas::Cliente(int cdcli, int cdemp) const
{
    return cliente(u"cdcli = ? AND cdemp = ?"_s, {cdcli, cdemp});
}

std::optional<DadosDoCliente> ListasDasVendas::ClientePorCodigo(int cdcli) const
{
    // The sort makes the choice repeatable: a code 12 held by companies 1 and 3 gives the row of
    // company 1.
    return cliente(u"cdcli = ? ORDER BY cdemp"_s, {cdcli});
}

QString ListasDasVendas::NomeDoCliente(int cdcli) const
{
    const std::optional<DadosDoCliente> c = ClientePorCodigo(cdcli);
    return c ? c->decli : QString();
}

QStringList ListasDasVendas::CidadesDosClientes() const
{
    return textos(u"SELECT DISTINCT cidcli FROM t_cli WHERE TRIM(COALESCE(cidcli, '')) <> '' ORDER BY 1"_s);
}

QStringList ListasDasVendas::EstadosDosClientes() const
{
    return textos(u"SELECT DISTINCT estcli FROM t_cli WHERE TRIM(COALESCE(estcli, '')) <> '' ORDER BY 1"_s);
}

QStringList ListasDasVendas::BairrosDosClientes(const QString &cidade) const
{
    return textos(u"SELECT DISTINCT baicli FROM t_cli WHERE cidcli = ? AND TRIM(COALESCE(baicli, '')) <> '' ORDER BY 1"_s,
                  {cidade});
}

QStringList ListasDasVendas::CidadesDasVendas(const QDate &de, const QDate &ate, bool comNome) const
{
    QStringList out;
    // A customer is identified by code and company together, so the join needs both columns; on
    // the code alone it would bring in cities of other companies' customers. DISTINCT works on the
    // city and state pair, so one city name in two states gives two entries.
    QSqlQuery q = m_session.exec(u"SELECT DISTINCT c.cidcli, c.estcli FROM t_cli c INNER JOIN t_vendas v ON v.cdcli_v = "
                                 "c.cdcli AND v.empcli = c.cdemp WHERE v.emisven_v >= ? AND v.emisven_v <= ?"_s
                                     + (comNome ? u" AND TRIM(COALESCE(c.cidcli, '')) <> ''"_s : QString())
                                     + u" ORDER BY 1, 2"_s,
                                 PeriodoDasVendas(de, ate));
    while (q.next())
        out << q.value(0).toString().trimmed() + u" - "_s + q.value(1).toString().trimmed();
    return out;
}

std::optional<DadosDoVendedor> ListasDasVendas::Vendedor(int cdven) const
{
    QSqlQuery q = m_session.exec(u"SELECT deven, tpcomven, pcomven FROM t_vende WHERE cdven = ?"_s, {cdven});
    if (!q.next())
        return std::nullopt;
    // The commission is passed on untouched, so the caller can still tell a NULL from a stored 0.
    return DadosDoVendedor{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2)};
}

QString ListasDasVendas::NomeDoVendedor(int cdven) const
{
    const std::optional<DadosDoVendedor> v = Vendedor(cdven);
    return v ? v->deven : QString();
}

std::optional<int> ListasDasVendas::CodigoDoVendedor(const QString &deven) const
{
    // MAX returns a row even when no seller matches, with NULL in it, hence the null test below
    // rather than a test for a row. With codes 4 and 9 under the same name the answer is 9.
    const QVariant v = m_session.scalar(u"SELECT MAX(cdven) FROM t_vende WHERE deven = ?"_s, {deven});
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

QList<ItemDaLista> ListasDasVendas::Vendedores() const
{
    return lista(u"SELECT cdven, deven FROM t_vende ORDER BY deven, cdven"_s);
}

QList<ItemDaLista> ListasDasVendas::VendedoresComNome(bool porCodigo) const
{
    return lista(porCodigo ? u"SELECT DISTINCT cdven, deven FROM t_vende WHERE TRIM(COALESCE(deven, '')) <> '' "
                             "ORDER BY cdven, deven"_s
                           : u"SELECT DISTINCT cdven, deven FROM t_vende WHERE TRIM(COALESCE(deven, '')) <> '' "
                             "ORDER BY deven, cdven"_s);
}

QList<ItemDaLista> ListasDasVendas::VendedoresAtivos() const
{
    // A NULL mark is left out here, while ApelidosDasEmpresasAtivas counts it as active.
    return lista(u"SELECT cdven, deven FROM t_vende WHERE ativosn = 'S' ORDER BY deven, cdven"_s);
}

QString ListasDasVendas::NomeDaCondicao(int cdfpg) const
{
    return texto(u"SELECT defpg FROM t_fpgto WHERE cdfpg = ?"_s, {cdfpg});
}

QList<ItemDaLista> ListasDasVendas::CondicoesComNome() const
{
    return lista(u"SELECT cdfpg, defpg FROM t_fpgto WHERE TRIM(COALESCE(defpg, '')) <> '' ORDER BY defpg, cdfpg"_s);
}

QList<ItemDaLista> ListasDasVendas::Condicoes() const
{
    return lista(u"SELECT cdfpg, defpg FROM t_fpgto ORDER BY defpg, cdfpg"_s);
}

QString ListasDasVendas::ImpressaoDaCondicao(int cdfpg) const
{
    return texto(u"SELECT impexpsn FROM t_fpgto WHERE cdfpg = ?"_s, {cdfpg});
}

bool ListasDasVendas::CondicaoTemParcelas(int cdfpg) const
{
    // The instalment table names its key cdfpgto, not cdfpg as the condition table does.
    return m_session.scalar(u"SELECT COUNT(*) FROM t_fpgto2 WHERE cdfpgto = ?"_s, {cdfpg}).toInt() > 0;
}

std::optional<DadosDoTipo> ListasDasVendas::Tipo(int cdtpg) const
{
    QSqlQuery q = m_session.exec(
        u"SELECT detpg, ativosn, negadesc, descmax, naocomis, quitpg, dup_por_parccnd FROM t_tpgto WHERE cdtpg = ?"_s,
        {cdtpg});
    if (!q.next())
        return std::nullopt;
    DadosDoTipo t;
    t.detpg = q.value(0).toString().trimmed();
    // Only "N" switches a type off, so one with a NULL mark is active, in line with the COALESCE
    // in TiposAtivos.
    t.ativo = !marcado(q.value(1), u"N");
    t.negaDesconto = marcado(q.value(2));
    // NULL leaves the optional empty, meaning no limit. A stored 0 is a real limit of zero, so the
    // two must not be merged.
    if (!q.value(3).isNull())
        t.descontoMaximo = Currency::fromVariant(q.value(3));
    t.naoComissiona = q.value(4).toString().trimmed();
    t.quita = marcado(q.value(5));
    t.duplicatas = q.value(6).toString().trimmed();
    return t;
}

QString ListasDasVendas::NomeDoTipo(int cdtpg) const
{
    const std::optional<DadosDoTipo> t = Tipo(cdtpg);
    return t ? t->detpg : QString();
}

QList<ItemDaLista> ListasDasVendas::TiposAtivos(int exceto) const
{
    // The excluded code is always bound; the default of -1 removes nothing unless a type has that
    // very code.
    return lista(u"SELECT cdtpg, detpg FROM t_tpgto WHERE COALESCE(ativosn, 'S') <> 'N' AND cdtpg <> ? ORDER BY detpg, cdtpg"_s,
                 {exceto});
}

QList<ItemDaLista> ListasDasVendas::TiposMarcadosAtivos() const
{
    // Stricter than TiposAtivos: a type whose mark is NULL appears there but not here.
    return lista(u"SELECT cdtpg, detpg FROM t_tpgto WHERE ativosn = 'S' ORDER BY cdtpg"_s);
}

QList<ItemDaLista> ListasDasVendas::TiposDasVendas() const
{
    return lista(u"SELECT DISTINCT t.cdtpg, t.detpg FROM t_vendas v JOIN t_tpgto t ON t.cdtpg = v.cdtpg_v ORDER BY t.cdtpg"_s);
}

// Works as cliente does: the condition is raw SQL from this class, may carry the ORDER BY, and
// only the first row counts. The column numbers below depend on the SELECT order.
std::optional<DadosDoItem> ListasDasVendas::item(const QString &where, const QVariantList &valores) const
{
    QSqlQuery q = m_session.exec(u"SELECT cditem, cdemp, deitem, undven, matprima, abrircomp, grupocomp, maxcomp FROM t_itens "
                                 "WHERE "_s
                                     + where,
                                 valores);
    if (!q.next())
        return std::nullopt;
    DadosDoItem i;
    i.cditem = q.value(0).toLongLong();
    i.cdemp = q.value(1).toInt();
    i.deitem = q.value(2).toString().trimmed();
    i.undven = q.value(3).toString().trimmed();
    i.materiaPrima = q.value(4).toString().trimmed();
    i.abreComposicao = marcado(q.value(5));
    i.grupoDaComposicao = q.value(6).toInt();
    i.maximoDaComposicao = q.value(7).toInt();
    return i;
}

std::optional<DadosDoItem> ListasDasVendas::Item(qint64 cditem, int cdemp) const
{
    return item(u"cditem = ? AND cdemp = ?"_s, {cditem, cdemp});
}

std::optional<DadosDoItem> ListasDasVendas::ItemPorCodigo(qint64 cditem) const
{
    // The lowest company wins when several hold the same product code.
    return item(u"cditem = ? ORDER BY cdemp"_s, {cditem});
}

QList<ItemDoGrupo> ListasDasVendas::ItensDoGrupo(int cdgru) const
{
    QList<ItemDoGrupo> out;
    // There is no company filter, so the result has one entry for each stored row of the group.
    QSqlQuery q = m_session.exec(u"SELECT cditem, deitem, locfotitem FROM t_itens WHERE cdgruit = ? ORDER BY cditem"_s, {cdgru});
    while (q.next())
        out << ItemDoGrupo{q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    return out;
}

QList<ItemDaLista> ListasDasVendas::GruposComNome() const
{
    return lista(u"SELECT cdgru, degru FROM t_gritens WHERE TRIM(COALESCE(degru, '')) <> '' ORDER BY cdgru"_s);
}

QList<ItemDaLista> ListasDasVendas::Grupos() const
{
    return lista(u"SELECT cdgru, degru FROM t_gritens ORDER BY degru, cdgru"_s);
}

QList<ItemDaLista> ListasDasVendas::SubgruposComNome() const
{
    return lista(u"SELECT cdsub, desub FROM t_subgr WHERE TRIM(COALESCE(desub, '')) <> '' ORDER BY desub, cdsub"_s);
}

QStringList ListasDasVendas::Marcas() const
{
    // Shown trimmed, so each brand once however many blanks it was typed with.
    return textos(u"SELECT DISTINCT TRIM(mrcitem) AS marca FROM t_itens WHERE TRIM(COALESCE(mrcitem, '')) <> '' "
                  "ORDER BY marca"_s);
}

QStringList ListasDasVendas::Unidades() const
{
    return textos(u"SELECT DISTINCT cdundmed FROM t_undmed WHERE cdundmed IS NOT NULL ORDER BY cdundmed DESC"_s);
}

bool ListasDasVendas::UnidadeExiste(const QString &unidade) const
{
    return m_session.scalar(u"SELECT COUNT(*) FROM t_undmed WHERE cdundmed = ?"_s, {unidade}).toInt() > 0;
}

QString ListasDasVendas::NomeDoFornecedor(int cdfor) const
{
    // MIN settles on one name when companies name the same supplier code differently: "ALFA" and
    // "BETA" give "ALFA". It also skips NULL names if another exists.
    return texto(u"SELECT MIN(defor) FROM t_for WHERE cdfor = ?"_s, {cdfor});
}

QString ListasDasVendas::NomeDoFornecedor(int cdfor, int cdemp) const
{
    return texto(u"SELECT defor FROM t_for WHERE cdfor = ? AND cdemp = ?"_s, {cdfor, cdemp});
}

std::optional<QString> ListasDasVendas::NomeDoCfop(const QString &cfop) const
{
    const QVariant v = m_session.scalar(u"SELECT decfop FROM t_cfop WHERE cdcfop = ?"_s, {cfop});
    // Only an invalid value means there is no such code. A value that is null but valid goes on
    // and gives an empty name, so the caller can tell an unknown code from an unnamed one.
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

QList<ItemDaLista> ListasDasVendas::Bancos() const
{
    // The columns are swapped compared with the other lists: the name lands in the item's code and
    // the code in its text. TextoComCodigo therefore does not suit these items.
    return lista(u"SELECT deban, cdban FROM t_bco ORDER BY deban, cdban"_s);
}

QStringList ListasDasVendas::UsuariosDasNotas() const
{
    return textos(u"SELECT DISTINCT cdusu FROM t_nfs WHERE TRIM(COALESCE(cdusu, '')) <> '' ORDER BY cdusu"_s);
}

QString ListasDasVendas::NomeDoTecnico(int autocod) const
{
    return texto(u"SELECT nome FROM t_tecnico WHERE autocod = ?"_s, {autocod});
}

QString ListasDasVendas::NomeDoMotorista(const QVariant &cdsep) const
{
    // The code is bound as the caller holds it, without conversion. A null one equals no row in
    // SQL, which gives an empty name.
    return texto(u"SELECT desep FROM t_sepcon WHERE cdsep = ?"_s, {cdsep});
}

QStringList ListasDasVendas::Cidades() const
{
    return textos(u"SELECT DISTINCT decid FROM t_cid ORDER BY decid"_s);
}

QStringList ListasDasVendas::CidadesComUf() const
{
    // Trimming and joining in SQL lets DISTINCT and ORDER BY work on the finished text. The dash
    // has no blanks around it, unlike the one in CidadesDasVendas.
    return textos(u"SELECT DISTINCT TRIM(decid) || '-' || TRIM(uf) AS c FROM t_cid WHERE decid IS NOT NULL ORDER BY c"_s);
}

} // namespace vx::sales
