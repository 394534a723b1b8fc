/*
 * Prepares the supplier report's filter and query, and lays out four printed register lists.
 * Suppliers and social-network registrations arrive as rows already read, while sellers and
 * product groups are queried here. Each list function fills a table data source and passes it to
 * lista with its column layout; the two meet by field name, so a name in the layout must also
 * exist in the data source. Values are turned into display text before they reach the report.
 */
#include "registers/auxiliary/RelatoriosDeCadastro.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "registers/auxiliary/ConsultasComuns.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::registers {

using report::BandKind;

namespace {

// Position and width are in millimetres from the left margin. campo names the data source column
// whose value the detail line prints.
struct ColunaImpressa
{
    double x, largura;
    QString titulo, campo;
    bool direita = false;
};

// The 210 mm of the page less two margins of 10. The rules are drawn this wide, and the last
// column of each list ends here, as in 169 + 21 for the suppliers' fax.
constexpr double Largura = 190; // A4 portrait within 10 mm margins

// A list: the heading with the title and the issue time, the column titles,
// one detail line per row, and the footer.
std::unique_ptr<report::Report> lista(const QString &titulo, const QList<ColunaImpressa> &colunas,
                                      std::shared_ptr<report::TableDataSource> dados, const QDateTime &emissao,
                                      bool comPagina)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = titulo;
    r->setDataSource(std::move(dados));
    // The 16 mm hold the title at the top, the column titles from 10 to 15 and the rule at 15.5; a
    // taller title row needs all of these moved.
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 16);
    cab.addLabel({0, 0, 130, 7}, titulo).setFont(report::Arial(12, true));
    cab.addLabel({120, 1, 70, 5}, u"EMISSÃO: "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (const ColunaImpressa &c : colunas) {
        // Heading and value share the alignment, so that codes and amounts line up under their
        // titles.
        const Qt::Alignment a = c.direita ? Qt::AlignRight : Qt::AlignLeft;
        cab.addLabel({c.x, 10, c.largura, 5}, c.titulo).setFont(report::Arial(8, true)).setAlignment(a);
        detalhe.addLabel({c.x, 0, c.largura, 5}, report::field(c.campo)).setFont(report::Arial(8)).setAlignment(a);
    }
    cab.addLine({0, 15.5}, {Largura, 15.5});
    report::Band &rodape = r->addBand(BandKind::PageFooter, u"rodape"_s, 7);
    rodape.addLine({0, 0.5}, {Largura, 0.5});
    rodape.addLabel({0, 1.5, 80, 5}, u"Sistema Vendrix"_s).setFont(report::Arial(8));
    // The page number is known only while the report is being rendered, so the label takes a
    // function that is called with the context instead of a fixed text.
    if (comPagina)
        rodape.addLabel({110, 1.5, 80, 5}, [](const report::Context &c) { return u"PÁGINA: "_s + QString::number(c.page()); })
            .setFont(report::Arial(8))
            .setAlignment(Qt::AlignRight);
    return r;
}

} // namespace

// Account 7 with the description ALUGUEL gives "007 - ALUGUEL"; a code of more than three digits
// is written whole.
QString GrupoDeDespesa::Texto() const
{
    return u"%1 - %2"_s.arg(codred, 3, 10, QLatin1Char('0')).arg(decta);
}

// This order serves as the SELECT list, as the positions in each row and as the data source's
// columns. A field added here also needs the loop over eight columns in Fornecedores extended.
QStringList CamposDosFornecedores()
{
    return {u"cdfor"_s,   u"defor"_s,   u"cnpj_cpffor"_s, u"insc_rgfor"_s,
            u"dddfor"_s,  u"fonefor"_s, u"faxfor"_s,      u"cidfor"_s};
}

QList<GrupoDeDespesa> RelatorioDeFornecedores::GruposDeDespesa()
{
    QList<GrupoDeDespesa> r;
    // EXISTS lists an account once, however many suppliers use it, where a join would repeat it.
    QSqlQuery q = m_session.exec(u"SELECT p.codred, p.decta, p.codcta FROM t_placon p "
                                 "WHERE COALESCE(TRIM(p.decta), '') <> '' "
                                 "AND EXISTS (SELECT 1 FROM t_for f WHERE f.codred = p.codred) ORDER BY p.decta"_s);
    while (q.next())
        r << GrupoDeDespesa{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
    return r;
}

QStringList RelatorioDeFornecedores::Cidades()
{
    return TextosDistintos(m_session, u"t_for"_s, u"cidfor"_s);
}

QList<QVariantList> RelatorioDeFornecedores::Fornecedores(const FiltroDeFornecedores &f)
{
    QStringList condicoes;
    QVariantList valores;
    if (!f.cidade.trimmed().isEmpty()) {
        // No % is added, so the whole city name must match and not just its beginning.
        condicoes << u"cidfor LIKE ? ESCAPE '\\'"_s;
        valores << EscaparLike(f.cidade.trimmed());
    }
    if (f.grupo > 0) {
        // g is the chosen account and s runs over the accounts whose structured code begins with
        // that of g. If g has "3.1", the pattern is "3.1%", which brings g itself and a
        // sub-account "3.1.02". The pattern is built in SQL because the filter holds only codred.
        condicoes << u"codred IN (SELECT s.codred FROM t_placon s, t_placon g WHERE g.codred = ? "
                     "AND s.codcta LIKE %1)"_s.arg(m_session.dialect().concat({u"TRIM(g.codcta)"_s, u"'%'"_s}));
        valores << f.grupo;
    }
    // Either end of the name range may be left empty; a given end is included in the range and
    // compared as text by the database.
    if (!f.inicial.isEmpty()) {
        condicoes << u"defor >= ?"_s;
        valores << f.inicial;
    }
    if (!f.final.isEmpty()) {
        condicoes << u"defor <= ?"_s;
        valores << f.final;
    }
    // A blank or NULL ativofor counts as active, so without this COALESCE suppliers that never had
    // the mark filled in would vanish from the list.
    if (!f.inativos)
        condicoes << u"COALESCE(TRIM(ativofor), '') IN ('S', '')"_s;
    QString sql = u"SELECT %1 FROM t_for"_s.arg(CamposDosFornecedores().join(u", "_s)) + Onde(condicoes);
    // cdfor comes last in the orders by name and city, so that suppliers with equal names keep a
    // steady sequence.
    switch (f.ordem) {
    case FiltroDeFornecedores::Ordem::Codigo:
        sql += u" ORDER BY cdfor"_s;
        break;
    case FiltroDeFornecedores::Ordem::Nome:
        sql += u" ORDER BY defor, cdfor"_s;
        break;
    case FiltroDeFornecedores::Ordem::Cidade:
        sql += u" ORDER BY cidfor, defor, cdfor"_s;
        break;
    }
    QList<QVariantList> linhas;
    QSqlQuery q = m_session.exec(sql, valores);
    while (q.next()) {
        QVariantList l;
        // The code keeps its database type; the other columns become trimmed text, NULL becoming
        // an empty string.
        for (int i = 0; i < 8; ++i)
            l << (i == 0 ? q.value(i) : QVariant(q.value(i).toString().trimmed()));
        linhas << l;
    }
    return linhas;
}

// The new name is stored trimmed and in upper case, "campinas " as "CAMPINAS". The old name is
// compared without outer blanks on both sides, so padded copies of the same city are changed
// together.
int RelatorioDeFornecedores::CorrigirCidade(const QString &atual, const QString &nova)
{
    const QString nome = nova.trimmed().toUpper();
    if (nome.isEmpty())
        throw Error(u"Informe o novo nome da cidade!"_s);
    return m_session.command(u"UPDATE t_for SET cidfor = ? WHERE TRIM(cidfor) = ?"_s, {nome, atual.trimmed()});
}

// Each row must follow the order of CamposDosFornecedores, as Fornecedores returns it. The city
// travels in the data source but has no printed column.
std::unique_ptr<report::Report> ListaDeFornecedores(const QList<QVariantList> &linhas, const QDateTime &emissao)
{
    auto dados = std::make_shared<report::TableDataSource>(CamposDosFornecedores());
    for (const QVariantList &l : linhas)
        dados->addRow(l);
    return lista(u"RELAÇÃO DE FORNECEDORES - Resumido"_s,
                 {{0, 14, u"CÓDIGO"_s, u"cdfor"_s, true},
                  {16, 62, u"NOME"_s, u"defor"_s},
                  {79, 30, u"CNPJ/CPF"_s, u"cnpj_cpffor"_s},
                  {110, 24, u"Ins Est/RG"_s, u"insc_rgfor"_s},
                  {135, 10, u"DDD"_s, u"dddfor"_s},
                  {146, 22, u"FONE"_s, u"fonefor"_s},
                  {169, 21, u"FAX"_s, u"faxfor"_s}},
                 dados, emissao, true);
}

std::unique_ptr<report::Report> ListaDeVendedores(Session &session, const QDateTime &emissao)
{
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cdven"_s, u"deven"_s, u"cdemp"_s, u"pcomven"_s, u"metamens"_s});
    QSqlQuery q = session.exec(u"SELECT cdven, deven, cdemp, pcomven, metamens FROM t_vende ORDER BY deven, cdven"_s);
    // The commission and the goal go in as formatted text, since the labels print the field as it
    // comes.
    while (q.next())
        dados->addRow({q.value(0), q.value(1).toString().trimmed(), q.value(2), DinheiroExibido(ValorDaCelula(q.value(3))), DinheiroExibido(ValorDaCelula(q.value(4)))});
    return lista(u"RELAÇÃO DE VENDEDORES"_s,
                 {{0, 16, u"CÓDIGO"_s, u"cdven"_s, true},
                  {20, 80, u"NOME"_s, u"deven"_s},
                  {102, 14, u"EMP"_s, u"cdemp"_s, true},
                  {120, 30, u"COMIS (%)"_s, u"pcomven"_s, true},
                  {152, 38, u"META MENSAL"_s, u"metamens"_s, true}},
                 dados, emissao, false);
}

std::unique_ptr<report::Report> ListaDeGruposDeProdutos(Session &session, const QDateTime &emissao)
{
    auto dados = std::make_shared<report::TableDataSource>(QStringList{u"cdgru"_s, u"degru"_s, u"perccomgru"_s});
    QSqlQuery q = session.exec(u"SELECT cdgru, degru, perccomgru FROM t_gritens ORDER BY degru, cdgru"_s);
    // The commission is formatted like an amount of money, as in the sellers' list.
    while (q.next())
        dados->addRow({q.value(0), q.value(1).toString().trimmed(), DinheiroExibido(ValorDaCelula(q.value(2)))});
    return lista(u"RELAÇÃO DE GRUPO DE PRODUTOS"_s,
                 {{0, 20, u"CÓDIGO"_s, u"cdgru"_s, true},
                  {25, 120, u"DESCRIÇÃO"_s, u"degru"_s},
                  {150, 40, u"COMIS (%)"_s, u"perccomgru"_s, true}},
                 dados, emissao, false);
}

// Reads the rows by the positions of ColunasDaListaDeRedes: 5 is WhatsApp, 3 Instagram, 6 the
// date, 7 and 8 the day and month, 13 the customer's name.
std::unique_ptr<report::Report> ListaDeRedesSociais(const QList<QVariantList> &linhas, const QDateTime &emissao)
{
    auto dados = std::make_shared<report::TableDataSource>(QStringList{
        u"registro"_s, u"nome"_s, u"whatsapp"_s, u"instagram"_s, u"data"_s, u"aniversario"_s, u"cliente"_s});
    // A row shorter than expected gives empty cells instead of reading past its end.
    const auto texto = [](const QVariantList &l, int i) { return i < l.size() ? TextoDaCelula(l.at(i)) : QString(); };
    for (const QVariantList &l : linhas) {
        // The birthday as day/month when both are given.
        const int dia = l.value(7).toInt(), mes = l.value(8).toInt();
        // Day 5 and month 3 print as "05/03"; a NULL or zero in either leaves the cell blank.
        const QString aniversario =
            dia > 0 && mes > 0 ? u"%1/%2"_s.arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')) : QString();
        dados->addRow({l.value(0), texto(l, 1), texto(l, 5), texto(l, 3),
                       l.value(6).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s), aniversario, texto(l, 13)});
    }
    return lista(u"RELAÇÃO DE CADASTROS DE REDES SOCIAIS"_s,
                 {{0, 16, u"REGISTRO"_s, u"registro"_s, true},
                  {18, 46, u"NOME"_s, u"nome"_s},
                  {65, 24, u"WHATSAPP"_s, u"whatsapp"_s},
                  {90, 30, u"INSTAGRAM"_s, u"instagram"_s},
                  {121, 24, u"DATA"_s, u"data"_s},
                  {146, 12, u"ANIV."_s, u"aniversario"_s},
                  {159, 31, u"CLIENTE"_s, u"cliente"_s}},
                 dados, emissao, true);
}

} // namespace vx::registers
