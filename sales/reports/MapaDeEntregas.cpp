/*
 * Queries orders with their delivery load, checker and driver for two lists, and prints the
 * delivery map. Both queries start from the same SELECT and append their filters to a WHERE text
 * and a value list, which must grow in step because the placeholders are positional. The rows come
 * out keyed by the SQL names, by which the column lists and the printed layout name their cells;
 * the second query also adds a computed text to each row.
 */
#include "sales/reports/MapaDeEntregas.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Exibicao.h"
#include "sales/reports/PeriodoDaConsulta.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

using F = FormatoDaColuna;

namespace {

// Names as the rows carry them, aliases included: dtbaixa is the alias of a COALESCE in selecao.
// Both queries hand this list to LinhasDaConsulta.
const QStringList Datas{u"emisven_v"_s, u"przent_v"_s, u"dtsaida"_s, u"dtbaixa"_s, u"dtcheg"_s};

// The columns both queries share; `conferente` picks the checker.
QString selecao(const QString &expedidor, const QString &baixou)
{
    // Both arguments are SQL expressions pasted into the text, so they must come from code and
    // never from typed input. Customer and seller are inner joins: an order lacking either row is
    // not listed. The load is a left join, so an order without one stays, with null load fields.
    // The aliases cf and mo are selected here but joined by each caller.
    return u"SELECT v.nrven_v, v.emisven_v, c.decli, v.cdcli_v, v.tpent, v.status_v, v.conf_sepa, r.cdrom, v.przent_v, "
           "cf.desep, v.cdemp_v, r.cdusu, r.hrsai, c.baicli, r.placa, mo.desep AS motorista, r.dtsaida, v.pesovol_v, "
           "v.nrnfven_v, %1 AS usuent, r.usuautorizou, %2 AS usubaixou, COALESCE(r.dtbaixa, v.dtbairom) AS dtbaixa, "
           "r.dtcheg, r.hrche, v.obsven_v, v.empcli, v.emprom, v.nrrom_v FROM t_vendas v "
           "JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
           "JOIN t_vende ve ON ve.cdven = v.cdven_v "
           "LEFT JOIN t_romfre r ON r.cdrom = v.nrrom_v AND r.cdemp = v.emprom "_s.arg(expedidor, baixou);
}

// Drops only "-" and "/"; letters and other signs stay, so "AB-12/3" becomes "AB123".
QString somenteDigitos(QString t)
{
    t.remove(u'-');
    t.remove(u'/');
    return t;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The first
// text of each entry must be a name or alias selected in selecao.
const QList<ColunaDaLista> &ColunasDoMapa()
{
    static const QList<ColunaDaLista> c{
        {u"tpent"_s, u"TP"_s},               {u"nrven_v"_s, u"Pedido"_s},             {u"emisven_v"_s, u"Emissão"_s, F::Data},
        {u"decli"_s, u"Nome Cliente"_s},     {u"baicli"_s, u"Bairro"_s},              {u"cdrom"_s, u"Romaneio"_s},
        {u"cdusu"_s, u"Montou"_s},           {u"przent_v"_s, u"Prazo Ent"_s, F::Data}, {u"dtsaida"_s, u"Dta Saída"_s, F::Data},
        {u"hrsai"_s, u"Hora Saida"_s},       {u"usuautorizou"_s, u"Autorizou"_s},     {u"placa"_s, u"Placa"_s},
        {u"desep"_s, u"Separador / Conf"_s}, {u"motorista"_s, u"Motorista"_s},        {u"pesovol_v"_s, u"Total Kg"_s, F::Moeda},
        {u"dtcheg"_s, u"Data Cheg"_s, F::Data}, {u"hrche"_s, u"Hr Cheg"_s},            {u"nrnfven_v"_s, u"Nota/Cupom"_s},
        {u"usubaixou"_s, u"Usu Baixou"_s},   {u"dtbaixa"_s, u"Dta Baixa"_s, F::Data}, {u"obsven_v"_s, u"Observações"_s},
    };
    return c;
}

// Fits the rows of TodasAsPreVendas: "tipo" is not in the SELECT but is inserted there after the
// query.
const QList<ColunaDaLista> &ColunasDasPreVendas()
{
    static const QList<ColunaDaLista> c{
        {u"nrven_v"_s, u"Pedido"_s}, {u"emisven_v"_s, u"Emissão"_s, F::Data}, {u"przent_v"_s, u"Prazo Ent"_s, F::Data},
        {u"decli"_s, u"Cliente"_s},  {u"tipo"_s, u"Tipo"_s},                 {u"status_v"_s, u"St"_s},
        {u"nrrom_v"_s, u"Romaneio"_s}, {u"desep"_s, u"Conferente"_s},
    };
    return c;
}

// The status is tested first because "C" means different things in the two codes: status "C" is a
// cancelled order whatever its tpent, while tpent "C" on any other status gives "Retornado". A
// tpent outside the table gives an empty text.
QString TipoDaPreVenda(const QString &tpent, const QString &status)
{
    if (status == u"C")
        return u"Venda Cancelada"_s;
    static const QHash<QString, QString> tipos{{u"I"_s, u"Imediata"_s},  {u"E"_s, u"Entregar"_s},
                                               {u"V"_s, u"Vem Buscar"_s}, {u"O"_s, u"Entregue"_s},
                                               {u"A"_s, u"Entregue"_s},  {u"C"_s, u"Retornado"_s},
                                               {u"R"_s, u"Falta Imp Rom"_s}};
    return tipos.value(tpent);
}

// The list opens with an empty entry, which MapaDeEntregas takes as no filter on the user.
QStringList Expedidores(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT DISTINCT usuent FROM t_vendas WHERE usuent IS NOT NULL AND usuent <> '' ORDER BY usuent"_s);
    QStringList r{QString()};
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

ListaDeCancelados MapaDeEntregas(Session &s, const FiltroDoMapa &f)
{
    QString w = u"v.tpent <> 'I'"_s;
    QVariantList v;
    // A null status counts as 'A' here; without the COALESCE the comparison would be null and the
    // order would drop out.
    if (!f.mostrarCancelados)
        w += u" AND COALESCE(v.status_v, 'A') <> 'C'"_s;
    if (f.pedido > 0) {
        w += u" AND v.nrven_v = ?"_s;
        v << f.pedido;
    }
    if (f.empresa > 0) {
        w += u" AND v.cdemp_v = ?"_s;
        v << f.empresa;
    }
    // Compares a field of the left-joined load, so setting it also leaves out the orders that have
    // no load.
    if (f.romaneio > 0) {
        w += u" AND r.cdrom = ?"_s;
        v << f.romaneio;
    }
    if (!f.expedidor.trimmed().isEmpty()) {
        w += u" AND v.usuent = ?"_s;
        v << f.expedidor.trimmed();
    }
    const QString ref = f.referencia.trimmed().toUpper();
    if (!ref.isEmpty()) {
        // Four ways to match, bound in this order: the text as typed, the typed text stripped, the
        // stored number stripped, and a plate. Typing "12-34" finds a stored "1234" by the second,
        // and typing "1234" finds a stored "12-34" by the third. EXISTS keeps an order with
        // several vehicles on a single row.
        w += u" AND (v.nrpedcli_v = ? OR v.nrpedcli_v = ? OR REPLACE(REPLACE(v.nrpedcli_v, '-', ''), '/', '') = ? OR "
             "EXISTS (SELECT 1 FROM t_veiculos vc WHERE vc.numdoc = v.nrven_v AND vc.empdoc = v.cdemp_v AND "
             "vc.td = 'V' AND vc.placa = ?))"_s;
        v << ref << somenteDigitos(ref) << ref << ref;
    }
    const QString periodo = f.periodoPor == FiltroDoMapa::PeriodoPor::Emissao          ? u"v.emisven_v"_s
                            : f.periodoPor == FiltroDoMapa::PeriodoPor::SaidaRomaneio ? u"r.dtsaida"_s
                            : f.periodoPor == FiltroDoMapa::PeriodoPor::BaixaRomaneio ? u"r.dtbaixa"_s
                                                                                      : u"v.przent_v"_s;
    LimitarPeriodo(w, v, periodo, f.de, f.ate);
    using S = FiltroDoMapa::Situacao;
    // The last group is defined by exclusion: with 'I' already ruled out above, NoAguardo takes
    // the codes the other cases do not name, such as 'E'. A new code given its own case must be
    // added to that NOT IN as well.
    switch (f.situacao) {
    case S::EmAndamento: w += u" AND v.tpent IN ('R', 'P')"_s; break;
    case S::Entregues: w += u" AND v.tpent = 'O'"_s; break;
    case S::Retornos: w += u" AND v.tpent = 'C'"_s; break;
    case S::VemBuscar: w += u" AND v.tpent = 'V'"_s; break;
    case S::NoAguardo: w += u" AND v.tpent NOT IN ('R', 'P', 'O', 'C', 'V')"_s; break;
    case S::Todas: break;
    }
    using O = FiltroDoMapa::Ordem;
    // What may be missing (no load, no invoice) sorts first on both engines.
    const QString ordem = f.ordem == O::Nota       ? u"COALESCE(v.nrnfven_v, ''), v.nrven_v"_s
                          : f.ordem == O::Emissao  ? u"v.emisven_v, v.nrven_v"_s
                          : f.ordem == O::Romaneio ? u"COALESCE(r.cdrom, 0), v.nrven_v"_s
                          : f.ordem == O::Bairro   ? u"COALESCE(c.baicli, ''), v.nrven_v"_s
                                                   : u"v.nrven_v"_s;
    // t_sepcon is joined twice, as checker (any tpsep but 'M', null included) and as driver ('M').
    // These tests sit in the ON clauses so that an order without either person keeps its row. The
    // only placeholders are in the WHERE text, so the values line up with it alone. An empty
    // usubaixou becomes null through NULLIF and falls back to the order's usuent.
    QSqlQuery q = s.exec(selecao(u"v.usuent"_s, u"COALESCE(NULLIF(r.usubaixou, ''), v.usuent)"_s)
                             + u"LEFT JOIN t_sepcon cf ON cf.cdsep = r.confer AND COALESCE(cf.tpsep, '') <> 'M' "
                               "LEFT JOIN t_sepcon mo ON mo.cdsep = r.motoris AND mo.tpsep = 'M' WHERE %1 ORDER BY %2"_s
                                   .arg(w, ordem),
                         v);
    // Only the rows are filled; total keeps its default, and the printing adds up the weights by
    // itself.
    ListaDeCancelados r;
    r.linhas = colunas::LinhasDaConsulta(q, Datas, {u"pesovol_v"_s});
    return r;
}

ListaDeCancelados TodasAsPreVendas(Session &s, const FiltroDasPreVendas &f)
{
    // A condition that is always true, so that each filter can begin with AND and the WHERE stays
    // valid when none is set.
    QString w = u"1 = 1"_s;
    QVariantList v;
    LimitarPeriodo(w, v, u"v.emisven_v"_s, f.de, f.ate);
    // Zero or a negative number means no filter. The column name is pasted into the SQL, so it has
    // to be a literal from the code; the value is bound.
    const auto igual = [&](qint64 valor, const QString &coluna) {
        if (valor > 0) {
            w += u" AND %1 = ?"_s.arg(coluna);
            v << valor;
        }
    };
    igual(f.pedido, u"v.nrven_v"_s);
    igual(f.cliente, u"v.cdcli_v"_s);
    igual(f.empresa, u"v.cdemp_v"_s);
    static const QHash<QString, QString> tipos{{u"IMEDIATA"_s, u"'I'"_s},   {u"ENTREGAR"_s, u"'E'"_s},
                                               {u"VEM BUSCAR"_s, u"'V'"_s}, {u"ENTREGUE"_s, u"'O', 'A'"_s},
                                               {u"RETORNADO"_s, u"'C'"_s},  {u"IMPRIMIR ROM"_s, u"'R'"_s}};
    // The typed text only serves as a key: what enters the SQL is the quoted list from the table,
    // so " entregue " becomes IN ('O', 'A'). An empty or unknown text adds no condition.
    const QString tipo = tipos.value(f.tipo.trimmed().toUpper());
    if (!tipo.isEmpty())
        w += u" AND v.tpent IN (%1)"_s.arg(tipo);
    // Unlike the map, the checker falls back to the order's own conf_sepa, so an order without a
    // load can still show one, and the user columns have longer fallbacks. The highest order
    // numbers come first.
    QSqlQuery q = s.exec(selecao(u"COALESCE(NULLIF(v.usuent, ''), v.codusu_v)"_s,
                                 u"COALESCE(NULLIF(r.usubaixou, ''), NULLIF(v.usuent, ''), cf.desep)"_s)
                             + u"LEFT JOIN t_sepcon cf ON cf.cdsep = COALESCE(r.confer, v.conf_sepa) AND "
                               "COALESCE(cf.tpsep, '') <> 'M' "
                               "LEFT JOIN t_sepcon mo ON mo.cdsep = r.motoris AND mo.tpsep = 'M' WHERE %1 "
                               "ORDER BY v.nrven_v DESC"_s.arg(w),
                         v);
    ListaDeCancelados r;
    r.linhas = colunas::LinhasDaConsulta(q, Datas, {u"pesovol_v"_s});
    for (QVariantMap &l : r.linhas)
        l.insert(u"tipo"_s, TipoDaPreVenda(l.value(u"tpent"_s).toString(), l.value(u"status_v"_s).toString()));
    return r;
}

report::Document ImprimirMapaDeEntregas(const ListaDeCancelados &l, const QString &titulo, const QString &periodo,
                                        const QString &empresa, const QDateTime &emissao)
{
    using namespace colunas;
    Impresso imp;
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    imp.cabecalho = {empresa + u"    "_s + periodo, titulo};
    // The numbers chain as start plus width plus one: 9 + 14 + 1 = 24. Changing one width means
    // moving every later column.
    imp.colunas = {{u"EMP"_s, u"cdemp_v"_s, 0, 8},           {u"PEDIDO"_s, u"nrven_v"_s, 9, 14},
                   {u"EMISSÃO"_s, u"emisven_v"_s, 24, 14, F::Data}, {u"NOTA"_s, u"nrnfven_v"_s, 39, 14},
                   {u"CLIENTE"_s, u"decli"_s, 54, 48},        {u"BAIRRO"_s, u"baicli"_s, 103, 28},
                   {u"ROMANEIO"_s, u"nrrom_v"_s, 132, 14},    {u"Separador"_s, u"desep"_s, 147, 26},
                   {u"PLACA"_s, u"placa"_s, 174, 16},         {u"DT SAIDA"_s, u"dtsaida"_s, 191, 14, F::Data},
                   {u"HR SAIDA"_s, u"hrsai"_s, 206, 12},      {u"PESO KG"_s, u"pesovol_v"_s, 219, 16, F::Moeda},
                   {u"TP"_s, u"tpent"_s, 236, 6},             {u"Motorista"_s, u"motorista"_s, 243, 38}};
    // Added up from the rows' text rather than in SQL; a weight that does not parse counts as
    // zero. Rows of "12.5" and "7.5" give 20.
    Currency peso;
    for (const QVariantMap &linha : l.linhas)
        peso += Currency::parseInvariant(linha.value(u"pesovol_v"_s).toString()).value_or(Currency());
    // The weights' sum ",0.##".
    imp.totais = {{u"TP (R) Em Andamento (O) Entregues (C) Retornados"_s, Fixo(QString()), 0},
                  {u"Pedidos"_s, Fixo(TextoDaContagem(l.linhas.size())), 140},
                  {u"PESO KG"_s, Fixo(NumeroExibido(peso, 2)), 0}};
    imp.rotuloDaPagina = u"Página : "_s;
    // The time is passed in by the caller, so the footer and Montar work from the same moment.
    imp.rodape = u"Emissão : "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    return Montar(imp, l.linhas, emissao);
}

} // namespace vx::sales::relatorios
