/*
 * Finds the loads matching a filter, turns each database row into a map keyed by lower-case column
 * name, and prints those maps as a landscape report. The same maps feed the screen columns, the
 * open-load test and the report, so the aliases of the query, the column keys and the print keys
 * have to agree. Money travels in the maps as locale-independent text and is parsed again for the
 * printed totals.
 */
#include "sales/reports/RomaneiosEmitidos.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Exibicao.h"
#include "sales/reports/PeriodoDaConsulta.h"
#include "sales/reports/RelatorioEmColunas.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;
using F = FormatoDaColuna;

// Built once and returned by reference. Each key must equal a lower-case column name of the query
// in RomaneiosEmitidos.
const QList<ColunaDaLista> &ColunasDosRomaneios()
{
    static const QList<ColunaDaLista> c{
        {u"cdemp"_s, u"Emp"_s},                 {u"cdrom"_s, u"Nº Rom"_s},            {u"data"_s, u"Data"_s, F::Data},
        {u"cdusu"_s, u"Montou"_s},              {u"pesobr"_s, u"Peso Kg"_s, F::Moeda}, {u"totalnts"_s, u"Total Carga"_s, F::Moeda},
        {u"placa"_s, u"Placa"_s},               {u"qtdeped"_s, u"Qtd Peds"_s},        {u"dtsaida"_s, u"Dta Saída"_s, F::Data},
        {u"usuautorizou"_s, u"Autorizou"_s},    {u"hrsai"_s, u"Hr Saí"_s},            {u"dtcheg"_s, u"Chegada"_s, F::Data},
        {u"hrche"_s, u"Hr Cheg"_s},             {u"kmfin"_s, u"KM Final"_s},          {u"kmini"_s, u"KM Inicial"_s},
        {u"qtdaju"_s, u"Ajudantes"_s},          {u"motorista"_s, u"Motorista"_s},     {u"conferente"_s, u"Conferente"_s},
        {u"usubaixou"_s, u"Baixou"_s},          {u"dtbaixa"_s, u"Dta Baixa"_s, F::Data}, {u"obs"_s, u"Observações"_s},
    };
    return c;
}

ListaDeCancelados RomaneiosEmitidos(Session &s, const FiltroDeRomaneios &f)
{
    // The neutral first condition lets each filter be added with AND and keeps the WHERE valid
    // when none applies. Placeholders are positional, so every value must join the list in the
    // same order as its condition joins the text.
    QString w = u"1 = 1"_s;
    QVariantList v;
    if (f.empresa > 0) {
        w += u" AND r.cdemp = ?"_s;
        v << f.empresa;
    }
    LimitarPeriodo(w, v, u"r.data"_s, f.de, f.ate);
    if (f.numero > 0) {
        w += u" AND r.cdrom = ?"_s;
        v << f.numero;
    }
    // t_sepcon is joined twice, for driver and checker. The left joins keep a load whose driver or
    // checker is not registered, with an empty name.
    QSqlQuery q = s.exec(u"SELECT r.cdemp, r.cdrom, r.data, r.cdusu, r.pesobr, r.totalnts, r.placa, r.qtdeped, r.dtsaida, "
                         "r.usuautorizou, r.hrsai, r.dtcheg, r.hrche, r.kmfin, r.kmini, r.qtdaju, m.desep AS motorista, "
                         "c.desep AS conferente, r.usubaixou, r.dtbaixa, r.obs FROM t_romfre r "
                         "LEFT JOIN t_sepcon m ON m.cdsep = r.motoris LEFT JOIN t_sepcon c ON c.cdsep = r.confer "
                         "WHERE %1 ORDER BY r.cdrom, r.cdemp"_s.arg(w),
                         v);
    ListaDeCancelados r;
    while (q.next()) {
        QVariantMap l;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            // Lower-casing makes the keys independent of the case in which the database returns
            // column names.
            const QString nome = rec.fieldName(i).toLower();
            const QVariant valor = q.value(i);
            // Money becomes invariant text, which ImprimirRomaneios reads back with
            // parseInvariant. A null date stays an invalid value, while other nulls become empty
            // text.
            if (nome == u"pesobr" || nome == u"totalnts")
                l.insert(nome, sql::money(valor).toInvariantString());
            else if (nome == u"data" || nome == u"dtsaida" || nome == u"dtcheg" || nome == u"dtbaixa")
                l.insert(nome, valor.isNull() ? QVariant() : QVariant(sql::dateTime(valor)));
            else
                l.insert(nome, valor.isNull() ? QString() : valor.toString().trimmed());
        }
        // Position 5 is totalnts; inserting a column before it in the SELECT would make the total
        // add up something else.
        r.total += sql::money(q.value(5));
        r.linhas << l;
    }
    return r;
}

bool RomaneioEmAberto(const QVariantMap &linha)
{
    // A null write-off date was stored as an empty variant, which converts to an invalid date, so
    // the load counts as open.
    return !linha.value(u"dtbaixa"_s).toDateTime().isValid();
}

report::Document ImprimirRomaneios(const ListaDeCancelados &romaneios, const QString &periodo, const QDateTime &emissao)
{
    using namespace colunas;
    Impresso imp;
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    imp.cabecalho = {periodo, u"RELATÓRIO DE ROMANEIOS - CARGA"_s};
    // The two numbers of each column are its start and its width, with one unit between
    // neighbours: 0 + 8 + 1 = 9, then 9 + 14 + 1 = 24, up to 261 + 20 = 281. Widening one means
    // moving all those to its right.
    imp.colunas = {{u"EMP"_s, u"cdemp"_s, 0, 8},             {u"NUMERO"_s, u"cdrom"_s, 9, 14},
                   {u"DATA"_s, u"data"_s, 24, 14, F::Data},   {u"PLACA"_s, u"placa"_s, 39, 16},
                   {u"MOTORISTA"_s, u"motorista"_s, 56, 36},  {u"DT SAIDA"_s, u"dtsaida"_s, 93, 14, F::Data},
                   {u"HR SAIDA"_s, u"hrsai"_s, 108, 12},      {u"QT AJU"_s, u"qtdaju"_s, 121, 10},
                   {u"PEDIDOS"_s, u"qtdeped"_s, 132, 12, F::Decimais}, {u"PESO (KG)"_s, u"pesobr"_s, 145, 18, F::Decimais},
                   {u"TOTAL PEDIDOS"_s, u"totalnts"_s, 164, 22, F::Decimais}, {u"CONFERENTE"_s, u"conferente"_s, 187, 30},
                   {u"OBSERVAÇÕES"_s, u"obs"_s, 218, 42},     {u"USUÁRIO"_s, u"cdusu"_s, 261, 20}};
    imp.rotuloDaEmissao = u"EMISSÃO: "_s;
    qint64 pedidos = 0;
    Currency peso, total;
    // The sums are taken from the rows given, not from the total of the query. Text that is not a
    // number counts as zero.
    for (const QVariantMap &l : romaneios.linhas) {
        pedidos += l.value(u"qtdeped"_s).toLongLong();
        peso += Currency::parseInvariant(l.value(u"pesobr"_s).toString()).value_or(Currency());
        total += Currency::parseInvariant(l.value(u"totalnts"_s).toString()).value_or(Currency());
    }
    // Sums as the weights and totals print: ",0.##".
    imp.totais = {{u"PEDIDOS"_s, Fixo(TextoDaContagem(pedidos)), 0},
                  {u"PESO (KG)"_s, Fixo(NumeroExibido(peso, 2)), 100},
                  {u"TOTAL PEDIDOS"_s, Fixo(NumeroExibido(total, 2)), 0}};
    return Montar(imp, romaneios.linhas, emissao);
}

} // namespace vx::sales::relatorios
