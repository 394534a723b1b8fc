/*
 * Chooses customers by their register data and adds up their effective orders, then prints the
 * rows or describes them for export; it also renames a city across the customer table. A single
 * builder makes the query for both the report and the export, so the two share their filters and
 * sort orders and differ in the columns fetched, the date filtered and the last order shown. The
 * queries are only described here, as SQL text with its bound values and sort keys; the printing
 * functions receive rows already fetched. The resumed list is handed to the shared column layout,
 * while the cards are laid out here, two on a line. Column names tie these parts together, so a
 * renamed column must be changed in the query, the field lists and the layouts alike.
 */
#include "sales/reports/RelatorioDeClientes.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/RelatorioEmColunas.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;
using namespace faturamento;

namespace {

// The export's columns. Those listed in ColunasDaExportacao must be here too, except dia, mes and
// ultped, which the query computes.
const QString ColunasDoCliente = u"c.cdcli, c.cdemp, c.decli, c.fantcli, c.cnpj_cpfcli, c.insc_rgcli, c.endcli, "
                                 "c.baicli, c.cidcli, c.estcli, c.cepcli, c.fonecli, c.faxcli, c.dddcli, "
                                 "c.fonerespcli, c.emailcli, c.contato, c.suframa, c.nasctocli, c.lmtcredcli, "
                                 "c.dtvalidade, c.datacadcli, c.tipocli, c.cfopcli, c.ramalcli, c.portcli, c.precpra, "
                                 "c.endent, c.coment, c.baient, c.cepent, c.prefcli, c.numcli, c.grupocli"_s;

// What the screen's list, summary and cards read of the customer: only
// these are fetched for them, a large register reads much faster.
const QString ColunasDoRelatorio = u"c.cdcli, c.cdemp, c.decli, c.cnpj_cpfcli, c.insc_rgcli, c.endcli, c.baicli, "
                                   "c.cidcli, c.estcli, c.cepcli, c.fonecli, c.faxcli, c.dddcli, c.fonerespcli, "
                                   "c.emailcli, c.contato, c.suframa, c.nasctocli, c.lmtcredcli"_s;

// The customer's effective orders in its own company.
const QString PedidosDoCliente =
    u"LEFT JOIN (SELECT a.cdcli_v, a.empcli, SUM(a.totven_v) AS total, COUNT(*) AS qtdped, "
    "MAX(a.emisven_v) AS ultped FROM t_vendas a WHERE %1 GROUP BY a.cdcli_v, a.empcli) f "
    "ON f.cdcli_v = c.cdcli AND f.empcli = c.cdemp"_s.arg(PedidoEfetivo());

// Each filter that is set adds its condition to w and, when it compares with an entered value, the
// value to v. The "?" marks are matched by position, so a condition and its value must be added
// together and in the same order. Starting from "1 = 1" lets every condition begin with AND,
// whichever filters are set.
ConsultaPaginada montar(const Session &s, const FiltroDeClientes &f, bool exportacao)
{
    const Dialect &d = s.dialect();
    ConsultaPaginada c;
    QString w = u" WHERE 1 = 1"_s;
    QVariantList &v = c.valores;
    // The optional filters are tested for being set, not for their value, so an entered code of 0
    // still filters.
    if (f.convenio) {
        w += u" AND c.conv = ?"_s;
        v << *f.convenio;
    }
    if (f.somenteComLimite)
        w += u" AND c.lmtcredcli > 0"_s;
    if (!f.cidade.trimmed().isEmpty()) {
        w += u" AND c.cidcli = ?"_s;
        v << f.cidade.trimmed();
    }
    if (f.vendedor) {
        w += u" AND c.codvencli = ?"_s;
        v << *f.vendedor;
    }
    if (!f.nomeInicial.trimmed().isEmpty()) {
        w += u" AND c.decli >= ?"_s;
        v << f.nomeInicial.trimmed();
    }
    if (!f.bairro.trimmed().isEmpty()) {
        w += u" AND c.baicli = ?"_s;
        v << f.bairro.trimmed();
    }
    if (!f.nomeFinal.trimmed().isEmpty()) {
        w += u" AND c.decli <= ?"_s;
        v << f.nomeFinal.trimmed();
    }
    if (f.codigoInicial) {
        w += u" AND c.cdcli >= ?"_s;
        v << *f.codigoInicial;
    }
    if (f.codigoFinal) {
        w += u" AND c.cdcli <= ?"_s;
        v << *f.codigoFinal;
    }
    // Periodo receives the same text and value list, so the date bounds keep their place in the
    // order of the "?" marks.
    Periodo(w, v, f.porValidade && !exportacao ? u"c.dtvalidade"_s : u"c.datacadcli"_s, f.de, f.ate);
    // Month and day are separate conditions and the year is not compared: month 5 alone finds
    // everyone born in May, day 10 alone everyone born on the 10th of whichever month.
    if (f.mesNascimento) {
        w += u" AND "_s + MesDe(d, u"c.nasctocli"_s) + u" = ?"_s;
        v << *f.mesNascimento;
    }
    if (f.diaNascimento) {
        w += u" AND "_s + DiaDe(d, u"c.nasctocli"_s) + u" = ?"_s;
        v << *f.diaNascimento;
    }
    // "Mostrar Inativos" shows the inactive customers as well; unticked,
    // only the active ones.
    if (!f.mostrarInativos)
        w += u" AND COALESCE(c.ativocli, 'S') <> 'N'"_s;
    if (f.tipo == FiltroDeClientes::Tipo::Normal)
        w += u" AND COALESCE(c.cliatac, '') IN ('N', '')"_s;
    else if (f.tipo == FiltroDeClientes::Tipo::Atacadista)
        w += u" AND c.cliatac = 'S'"_s;
    if (f.pessoa == FiltroDeClientes::Pessoa::Fisica)
        w += u" AND c.tipocli = 'F'"_s;
    else if (f.pessoa == FiltroDeClientes::Pessoa::Juridica)
        w += u" AND c.tipocli = 'J'"_s;

    // The export keeps the plain date of the last order, so a validity date is never exported as a
    // sale.
    const QString ultped = exportacao ? u"f.ultped"_s : u"COALESCE(f.ultped, c.dtvalidade)"_s;
    // The LEFT JOIN keeps customers without orders, with a null total and a count of 0. The orders
    // are grouped by the same two columns they are joined on, so each customer meets at most one
    // group and is not repeated. The o_ columns are sort keys with nulls replaced: a missing name
    // sorts as blank text, a missing birthday as month 0 and day 0. Numbered marks let the day and
    // month expressions be used twice.
    c.selecao = u"SELECT %1, %2 AS dia, %3 AS mes, f.total AS total, COALESCE(f.qtdped, 0) AS qtdped, %4 AS ultped, "
                "COALESCE(c.decli, '') AS o_nome, COALESCE(c.baicli, '') AS o_bairro, "
                "COALESCE(%3, 0) AS o_mes, COALESCE(%2, 0) AS o_dia FROM t_cli c %5%6"_s
                    .arg(exportacao ? ColunasDoCliente : ColunasDoRelatorio, DiaDe(d, u"c.nasctocli"_s),
                         MesDe(d, u"c.nasctocli"_s), ultped, PedidosDoCliente, w);
    using O = FiltroDeClientes::Ordem;
    // Each order ends in cdcli, which separates customers with equal names, districts or
    // birthdays, so that the sequence does not vary between pages. DiaMes compares the month
    // first: 20 March (3, 20) comes before 5 April (4, 5).
    switch (f.ordem) {
    case O::Codigo: c.ordem = {{u"cdcli"_s}}; break;
    case O::Nome: c.ordem = {{u"o_nome"_s}, {u"cdcli"_s}}; break;
    case O::Bairro: c.ordem = {{u"o_bairro"_s}, {u"o_nome"_s}, {u"cdcli"_s}}; break;
    case O::DiaMes: c.ordem = {{u"o_mes"_s}, {u"o_dia"_s}, {u"cdcli"_s}}; break;
    }
    return c;
}

QFont fonte(double pt, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pt);
    f.setBold(negrito);
    return f;
}

// An unfilled date entry may still hold its slashes, so they are removed before testing for blank:
// "  /  /    " gives the underscores, while "01/02/2024" is returned as typed.
QString data(const QString &t)
{
    return t.trimmed().remove(u'/').trimmed().isEmpty() ? u"__/__/____"_s : t;
}

} // namespace

ConsultaPaginada ConsultaDeClientes(const Session &s, const FiltroDeClientes &f)
{
    return montar(s, f, false);
}

ConsultaPaginada ExportacaoDeClientes(const Session &s, const FiltroDeClientes &f)
{
    return montar(s, f, true);
}

const QList<ColunaDaGrade> &ColunasDaExportacao()
{
    using F = vx::FormatoDaColuna;
    // Built at the first call and kept, so the returned reference stays valid. The first text of
    // each entry must match a column name or alias of the export query; the second is only its
    // label.
    static const QList<ColunaDaGrade> c{
        {u"dia"_s, u"Dia"_s, F::Inteiro},         {u"mes"_s, u"Mes"_s, F::Inteiro},
        {u"tipocli"_s, u"Tipo"_s},                {u"decli"_s, u"Descrição"_s},
        {u"fantcli"_s, u"Fantasia"_s},            {u"endcli"_s, u"Endereço"_s},
        {u"baicli"_s, u"Bairro"_s},               {u"cepcli"_s, u"CEP"_s},
        {u"cidcli"_s, u"Cidade"_s},               {u"estcli"_s, u"UF"_s},
        {u"dddcli"_s, u"DDD"_s},                  {u"cfopcli"_s, u"CFOP"_s},
        {u"fonecli"_s, u"Fone"_s},                {u"ramalcli"_s, u"Ramal"_s},
        {u"faxcli"_s, u"Fax"_s},                  {u"emailcli"_s, u"Email"_s},
        {u"cnpj_cpfcli"_s, u"CNPJ"_s},            {u"insc_rgcli"_s, u"I.E."_s},
        {u"portcli"_s, u"Banco"_s},               {u"precpra"_s, u"precpra"_s},
        {u"fonerespcli"_s, u"fonerespcli"_s},     {u"endent"_s, u"Endereço"_s},
        {u"coment"_s, u"Complemento"_s},          {u"baient"_s, u"Bairro Entrega"_s},
        {u"cepent"_s, u"CEP Entrega"_s},          {u"prefcli"_s, u"Ponto Ref"_s},
        {u"lmtcredcli"_s, u"Limite"_s, F::Dinheiro}, {u"numcli"_s, u"Numero"_s},
        {u"grupocli"_s, u"Grupo"_s},              {u"ultped"_s, u"Ultima Venda"_s, F::DataLonga},
        {u"cdcli"_s, u"Código"_s, F::Inteiro},
    };
    return c;
}

const QStringList &CamposDoRelatorioDeClientes()
{
    // The birthday is listed as nasctocli, since the resumed list makes its "diames" field from
    // it. A further register field for the printouts belongs both here and in ColunasDoRelatorio.
    static const QStringList c{u"cdcli"_s,   u"decli"_s,   u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"endcli"_s,
                               u"baicli"_s,  u"cidcli"_s,  u"estcli"_s,      u"cepcli"_s,     u"fonecli"_s,
                               u"faxcli"_s,  u"dddcli"_s,  u"fonerespcli"_s, u"emailcli"_s,   u"contato"_s,
                               u"suframa"_s, u"nasctocli"_s, u"lmtcredcli"_s, u"total"_s,     u"qtdped"_s,
                               u"ultped"_s};
    return c;
}

// The entries are checked before the transaction opens. The current name is compared exactly as
// passed, while the new one is stored trimmed. The result counts the rows whose main address city
// matched; the delivery and billing updates do not add to it.
int RenomearCidade(Session &s, const QString &atual, const QString &nova)
{
    faturamento::ExigirCidadesDaCorrecao(atual, nova);
    const QString agora = s.dialect().now();
    Transaction tx(s);
    // The time is an SQL expression of the dialect and so is placed in the text, whereas the city
    // names are bound as values.
    const int n = s.command(u"UPDATE t_cli SET dataultalt = %1, updatedat = %1, cidcli = ? WHERE cidcli = ?"_s.arg(agora),
                            {nova.trimmed(), atual});
    // Each city column has its own update because each must match by itself: a customer living in
    // the renamed city with deliveries elsewhere keeps the delivery city. The column names come
    // from this fixed list, so they can be placed in the SQL text.
    for (const QString &coluna : {u"cident"_s, u"cidcob"_s})
        s.command(u"UPDATE t_cli SET dataultalt = %1, updatedat = %1, %2 = ? WHERE %2 = ?"_s.arg(agora, coluna),
                  {nova.trimmed(), atual});
    tx.commit();
    return n;
}

report::Document ImprimirClientesResumido(const QList<QVariantMap> &linhas, const CabecalhoDeClientes &c)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    Impresso imp;
    imp.orientacao = report::PageSetup::Orientation::Landscape;
    // Montar prints the second of these lines larger and in bold, and uses it as the document's
    // title, so the report's name must stay in that place.
    imp.cabecalho = {u"Sistema Vendrix"_s,
                     c.convenio.trimmed().isEmpty() ? u"Relatório de Clientes Resumido"_s
                                                    : u"Relatório de Clientes do convênio:   "_s + c.convenio.trimmed(),
                     u"Cadastrado entre: "_s + data(c.de) + u" e "_s + data(c.ate)};
    // Positions and widths are in millimetres, with 1 mm between columns. The last one ends at 261
    // + 20 = 281, the width left on a landscape A4 sheet by Montar's 8 mm margins, so widening one
    // column means narrowing another. CPF/CNPJ and the other phones share one slot.
    imp.colunas = {{u"CÓDIGO"_s, u"cdcli"_s, 0, 14},
                   {u"NOME"_s, u"decli"_s, 15, 62},
                   {u"E-mail"_s, u"emailcli"_s, 78, 40},
                   {u"DDD"_s, u"dddcli"_s, 119, 8},
                   {u"FONE"_s, u"fonecli"_s, 128, 20},
                   {u"FAX"_s, u"faxcli"_s, 149, 20},
                   c.cpf ? Coluna{u"CPF/CNPJ"_s, u"cnpj_cpfcli"_s, 170, 26} : Coluna{u"OUTROS FONES"_s, u"fonerespcli"_s, 170, 26},
                   {u"DIA/MES"_s, u"diames"_s, 197, 12},
                   {u"PEDIDOS"_s, u"qtdped"_s, 210, 12, F::Centro},
                   {u"TOTAL"_s, u"total"_s, 223, 20, F::Moeda},
                   {u"ULT PED"_s, u"ultped"_s, 244, 16, F::DataLonga},
                   {u"LIMITE CRED"_s, u"lmtcredcli"_s, 261, 20, F::Moeda}};
    // The rows are copied because fields are added and replaced for printing; the caller's list
    // stays as it was.
    QList<QVariantMap> rows = linhas;
    for (QVariantMap &l : rows) {
        const QDateTime n = l.value(u"nasctocli"_s).toDateTime();
        // A missing or unreadable birthday prints blank; 7 May of any year prints "07/05".
        l.insert(u"diames"_s, n.isValid() ? n.toString(u"dd/MM"_s) : QString());
        // A customer without orders shows no total.
        if (l.value(u"qtdped"_s).toInt() == 0)
            l.insert(u"total"_s, QString());
    }
    imp.totais = {{u"Clientes"_s, Fixo(TextoDaContagem(rows.size())), 0}};
    imp.rodape = u"Sistema Vendrix"_s;
    imp.zebrado = c.zebrado;
    imp.rotuloDaPagina = u"PÁGINA: "_s;
    imp.rotuloDaEmissao = u"EMISSÃO: "_s;
    return Montar(imp, rows, c.emissao);
}

report::Document ImprimirFichasDeClientes(const QList<QVariantMap> &linhas, const QDateTime &emissao)
{
    using namespace vx::report;
    Report rep(PageSetup::a4(PageSetup::Orientation::Portrait).setMargins(8, 8, 8, 8));
    rep.info().title = u"RELAÇÃO DE CLIENTES - MODELO FICHA"_s;
    // Two cards a line: record i holds the customers 2i and 2i+1.
    const int pares = int((linhas.size() + 1) / 2);
    // The first character of a field name picks the card and the rest is the column: "2decli" in
    // record 1 reads decli of customer 3. Every field asked for needs the prefix, since the first
    // character is cut off in any case. Beyond the last customer the value is null.
    rep.setDataSource(std::make_shared<CallbackDataSource>(pares, [linhas](int linha, const QString &campo) {
        const int lado = campo.startsWith(u'2') ? 1 : 0;
        const int i = linha * 2 + lado;
        return i < linhas.size() ? linhas.at(i).value(campo.mid(1)) : QVariant();
    }));
    Band &cab = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, 12);
    cab.addLabel({0, 0, 130, 6}, u"RELAÇÃO DE CLIENTES - MODELO FICHA"_s).setFont(fonte(11, true));
    cab.addLabel({130, 0, 64, 6}, u"EMISSÃO: "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(fonte(8))
        .setAlignment(Qt::AlignRight);
    cab.addLine({0, 10}, {194, 10});
    Band &det = rep.addBand(BandKind::Detail, u"fichas"_s, 42);
    for (int lado = 0; lado < 2; ++lado) {
        const QString p = QString::number(lado + 1);
        const double x = lado * 98;
        // The returned function keeps its own copy of the prefixed name, because it is called
        // while the report is being built, after this loop variable has gone.
        auto campo = [p](const char *nome) {
            const QString f = p + QString::fromLatin1(nome);
            return [f](const Context &c) { return c.value(f).toString(); };
        };
        // An absent right-hand card must lose its frame and captions as well; its values need no
        // such condition, as they come out empty.
        const auto existe = [p](const Context &c) { return !c.value(p + u"cdcli"_s).toString().isEmpty(); };
        det.addBox({x, 0.5, 95, 40}).setVisibleWhen(existe);
        const struct
        {
            const char *rotulo, *campo;
            double dx, y, largura;
        } linhasDaFicha[] = {
            {"CLIENTE", "cdcli", 1, 1.5, 14}, {nullptr, "decli", 32, 1.5, 62},  {"CNPJ", "cnpj_cpfcli", 1, 6.5, 40},
            {"I.E:", "insc_rgcli", 52, 6.5, 42}, {"END", "endcli", 1, 11.5, 80}, {"BAIRRO", "baicli", 1, 16.5, 40},
            {"CIDADE", "cidcli", 47, 16.5, 36}, {"UF", "estcli", 83, 16.5, 10},  {"CEP", "cepcli", 1, 21.5, 30},
            {"FONE", "fonecli", 33, 21.5, 30},   {"FAX", "faxcli", 64, 21.5, 30}, {"Contato:", "contato", 1, 26.5, 50},
            {"Suframa:", "suframa", 52, 26.5, 42}, {"Email:", "emailcli", 1, 31.5, 92},
        };
        for (const auto &l : linhasDaFicha) {
            double dx = l.dx;
            // A caption takes 16 mm and pushes its value right: the code starts at 1 + 16 = 17 and
            // ends at 31, just before the name at 32. The name has no caption of its own, as
            // "CLIENTE" serves both.
            if (l.rotulo) {
                det.addLabel({x + dx, l.y, 16, 4.5}, QString::fromUtf8(l.rotulo)).setFont(fonte(7, true)).setVisibleWhen(existe);
                dx += 16;
            }
            det.addLabel({x + dx, l.y, l.largura, 4.5}, campo(l.campo)).setFont(fonte(7));
        }
    }
    Band &rod = rep.addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rod.addLabel({0, 1, 100, 5}, [](const Context &c) { return u"PÁGINA: "_s + QString::number(c.page()); }).setFont(fonte(7));
    rod.addLabel({100, 1, 94, 5}, u"Sistema Vendrix"_s).setFont(fonte(7)).setAlignment(Qt::AlignRight);
    return rep.build();
}

} // namespace vx::sales::relatorios
