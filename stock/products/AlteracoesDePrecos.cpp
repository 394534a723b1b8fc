/*
 * Queries the recorded price changes of one city's products and turns the rows into a printed
 * report or JSON for labels. ConsultarAlteracoes builds its WHERE clause from the filter, binds
 * the values and returns the rows. The report and the labels work on that list alone, without the
 * database, so they keep the order it was queried in. One table of column names and SQL
 * expressions decides both which orders are offered and which are accepted.
 */
#include "stock/products/AlteracoesDePrecos.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/Context.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// The list's columns and the expressions that order by them.
const QList<std::pair<QString, QString>> &ordens()
{
    // An ORDER BY expression cannot be bound as a value, so it is placed in the SQL text;
    // ConsultarAlteracoes takes it from this table and never from the filter itself.
    static const QList<std::pair<QString, QString>> l{
        {u"Codigo"_s, u"a.CDITEM"_s},          {u"Descricao"_s, u"i.DEITEM"_s},
        {u"PrecoAnt"_s, u"a.OLDPRC"_s},        {u"PrecoNov"_s, u"a.NEWPRC"_s},
        {u"PrecoMinAnt"_s, u"a.OLDPRCMIN"_s},  {u"PrecoMinNov"_s, u"a.NEWPRCMIN"_s},
        {u"PrecoCmpAnt"_s, u"a.OLDVALCMP"_s},  {u"PrecoCmpNov"_s, u"a.NEWVALCMP"_s},
        {u"CustoAnt"_s, u"a.OLDCUSTO"_s},      {u"CustoNov"_s, u"a.NEWCUSTO"_s},
        {u"OldPrecoAtac"_s, u"a.OLDPRECOATAC"_s}, {u"PrecoAtacNov"_s, u"a.NEWPRECOATAC"_s},
        {u"Data"_s, u"a.DATALT"_s},            {u"Usuario"_s, u"a.USUALT"_s},
    };
    return l;
}

// Surrounding spaces are accepted, so " 15 " gives 15; "12a" or a number too large for an int
// raises the error, which names the field passed in `campo`.
int numero(const QString &t, const QString &campo)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    if (!ok)
        throw Error(u"'%1' não é um código de %2 válido."_s.arg(t.trimmed(), campo));
    return n;
}

} // namespace

// Joins the two trimmed columns with a hyphen, the form ConsultarAlteracoes builds to find the
// city again, so both must change together.
QStringList CidadesDasAlteracoes(Session &s)
{
    QSqlQuery q = s.exec(u"SELECT DISTINCT TRIM(c.DECID), TRIM(c.UF) FROM T_CID c JOIN T_EMP e ON e.CIDEMP = c.DECID AND "
                         "e.ESTEMP = c.UF ORDER BY 1, 2"_s);
    QStringList r;
    while (q.next())
        r << TextoDaCelula(q.value(0)) + u'-' + TextoDaCelula(q.value(1));
    r.removeDuplicates();
    return r;
}

QStringList UsuariosDasAlteracoes(Session &s)
{
    // A null user drops out with the blank ones, since the comparison is not true for null.
    QSqlQuery q = s.exec(u"SELECT DISTINCT USUALT FROM T_ALTPRCIT WHERE TRIM(USUALT) <> '' ORDER BY 1"_s);
    QStringList r;
    while (q.next())
        r << TextoDaCelula(q.value(0));
    return r;
}

const QStringList &ColunasDasAlteracoes()
{
    // Built once, on the first call, from ordens(): a column added there is offered here and
    // accepted by ConsultarAlteracoes without another change.
    static const QStringList l = [] {
        QStringList c;
        for (const auto &[nome, expressao] : ordens())
            c << nome;
        return c;
    }();
    return l;
}

QList<AlteracaoDePreco> ConsultarAlteracoes(Session &s, const FiltroDasAlteracoes &f)
{
    // The city's code from its entry; none matches: an empty list.
    int cidade = 0;
    QSqlQuery c = s.exec(u"SELECT DISTINCT IBGE, DECID, UF FROM T_CID"_s);
    // The loop reads on after a match, so if several rows give the same entry the last code
    // stands.
    while (c.next())
        if (TextoDaCelula(c.value(1)) + u'-' + TextoDaCelula(c.value(2)) == f.cidade.trimmed())
            cidade = c.value(0).toInt();
    c.finish();
    // Conditions and values grow side by side: values are bound by position, so each `?` added to
    // `onde` needs its value appended to `v` in the same step.
    QStringList onde{u"a.CDIBGE = ?"_s};
    QVariantList v{cidade};
    if (!f.produto.trimmed().isEmpty()) {
        onde << u"a.CDITEM = ?"_s;
        v << numero(f.produto, u"produto"_s);
    }
    if (!f.fornecedor.trimmed().isEmpty()) {
        onde << u"i.CDFOR = ?"_s;
        v << numero(f.fornecedor, u"fornecedor"_s);
    }
    // Matches the beginning of the maker's name. The `%` is appended after the escaping so that it
    // stays a wildcard, and ESCAPE names the backslash as the escape character.
    if (!f.fabricante.isEmpty()) {
        onde << u"i.MRCITEM LIKE ? ESCAPE '\\'"_s;
        v << EscaparLike(f.fabricante) + u'%';
    }
    if (!f.usuario.trimmed().isEmpty()) {
        onde << u"a.USUALT = ?"_s;
        v << f.usuario.trimmed();
    }
    if (f.inicio) {
        onde << u"a.DATALT >= ?"_s;
        v << QDateTime(*f.inicio, QTime(0, 0));
    }
    if (f.fim) {
        // The whole last day, to its last second.
        onde << u"a.DATALT < ?"_s;
        v << QDateTime(f.fim->addDays(1), QTime(0, 0));
    }
    // An empty or unknown column name leaves this order, newest first. A listed one sorts
    // ascending with NRLAN settling ties: "Descricao" gives "i.DEITEM, a.NRLAN", and "Data" gives
    // the oldest change first, the reverse of the default.
    QString ordem = u"a.DATALT DESC, a.NRLAN DESC"_s;
    for (const auto &[nome, expressao] : ordens())
        if (nome == f.ordem)
            ordem = expressao + u", a.NRLAN"_s;
    // The inner join leaves out a change whose product has no row in T_ITENS for the same company.
    // The loop below reads the columns by position, so a column inserted in the middle shifts the
    // indexes after it.
    QSqlQuery q = s.exec(u"SELECT a.CDITEM, i.DEITEM, a.OLDPRC, a.NEWPRC, a.OLDPRCMIN, a.NEWPRCMIN, a.OLDVALCMP, "
                         "a.NEWVALCMP, a.OLDCUSTO, a.NEWCUSTO, a.OLDPRECOATAC, a.NEWPRECOATAC, a.DATALT, a.USUALT, "
                         "i.UNDVEN, i.BARCODEIT FROM T_ALTPRCIT a JOIN T_ITENS i ON i.CDITEM = a.CDITEM AND i.CDEMP = "
                         "a.EMPITEM WHERE %1 ORDER BY %2"_s.arg(onde.join(u" AND "_s), ordem),
                         v);
    QList<AlteracaoDePreco> r;
    while (q.next()) {
        AlteracaoDePreco a;
        a.codigo = q.value(0).toInt();
        a.descricao = TextoDaCelula(q.value(1)).left(60);
        a.precoAnt = ValorDaCelula(q.value(2));
        a.precoNov = ValorDaCelula(q.value(3));
        a.minAnt = ValorDaCelula(q.value(4));
        a.minNov = ValorDaCelula(q.value(5));
        a.cmpAnt = ValorDaCelula(q.value(6));
        a.cmpNov = ValorDaCelula(q.value(7));
        a.custoAnt = ValorDaCelula(q.value(8));
        a.custoNov = ValorDaCelula(q.value(9));
        a.atacAnt = ValorDaCelula(q.value(10));
        a.atacNov = ValorDaCelula(q.value(11));
        a.data = q.value(12).toDateTime();
        a.usuario = TextoDaCelula(q.value(13)).left(30);
        a.undven = TextoDaCelula(q.value(14));
        a.barcodeit = TextoDaCelula(q.value(15));
        r << a;
    }
    return r;
}

// Which price a label gets depends on the list's order, since later rows of a code are skipped:
// the default order keeps the newest change, the order by "Data" the oldest. Rows carry no
// company, so the same code from two companies yields one label.
QByteArray EtiquetasDasAlteracoes(const QList<AlteracaoDePreco> &linhas)
{
    // Written by hand: the label screen expects every character outside
    // 32..127 escaped, which a JSON writer does not do by itself.
    const auto cadeia = [](const QString &t) {
        QString r = u"\""_s;
        for (const QChar ch : t) {
            const ushort u = ch.unicode();
            if (ch == u'"' || ch == u'\\')
                r += u'\\' + QString(ch);
            else if (u < 32 || u > 127)
                r += u"\\u%1"_s.arg(u, 4, 16, QLatin1Char('0'));
            else
                r += ch;
        }
        return r + u'"';
    };
    QList<int> vistos;
    QStringList objetos;
    for (const AlteracaoDePreco &a : linhas) {
        if (vistos.contains(a.codigo))
            continue;
        vistos << a.codigo;
        // The price whole, as stored (a run of percentages leaves up to four
        // decimals): the label screen reads it back, rounded it would print
        // another price than the register's.
        objetos << u"{\"Codigo\":%1,\"Descricao\":%2,\"PrecoNov\":%3,\"UndVen\":%4,\"BarcodeIT\":%5}"_s.arg(
            cadeia(QString::number(a.codigo)), cadeia(a.descricao), cadeia(SemZerosNoFim(a.precoNov.toString(4, false), u',', 2)),
            cadeia(a.undven), cadeia(a.barcodeit));
    }
    // Everything above 127 is already escaped, so the conversion to Latin-1 loses nothing.
    return (u'[' + objetos.join(u',') + u']').toLatin1();
}

std::unique_ptr<report::Report> RelatorioDeAlteracoesDePrecos(const QList<AlteracaoDePreco> &linhas,
                                                              const QString &empresa, const QString &periodo,
                                                              bool comCustos, const QDateTime &impresso)
{
    using report::BandKind;
    auto r = std::make_unique<report::Report>(report::PageSetup::custom(QSizeF(297, 210)).setMargins(10, 10, 10, 10));
    r->info().title = u"Relatório de Alterações de Preços"_s;
    // These names, the cells of addRow and the entries of `colunas` are matched by position; a new
    // column must enter all three at the same place, and the loop's count of 12 must follow.
    const QStringList campos{u"C"_s,  u"D"_s,  u"PA"_s, u"PN"_s, u"MA"_s, u"MN"_s,
                             u"CA"_s, u"CN"_s, u"KA"_s, u"KN"_s, u"DT"_s, u"US"_s};
    auto dados = std::make_shared<report::TableDataSource>(campos);
    // Without `comCustos` the four purchase and cost cells are empty, but their columns and
    // headings stay, so the layout is the same either way.
    for (const AlteracaoDePreco &a : linhas)
        dados->addRow({QString::number(a.codigo), a.descricao, DinheiroExibido(a.precoAnt), DinheiroExibido(a.precoNov),
                       DinheiroExibido(a.minAnt), DinheiroExibido(a.minNov), comCustos ? DinheiroExibido(a.cmpAnt) : QString(),
                       comCustos ? DinheiroExibido(a.cmpNov) : QString(), comCustos ? DinheiroExibido(a.custoAnt) : QString(),
                       comCustos ? DinheiroExibido(a.custoNov) : QString(), a.data.toString(u"dd/MM/yyyy HH:mm"_s),
                       a.usuario});
    r->setDataSource(dados);
    // The page width less both side margins, 297 - 10 - 10. The last column ends exactly there,
    // 256 + 21 = 277.
    constexpr double largura = 277;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 17);
    cab.addLabel({0, 0, 200, 7}, u"Relatório de Alterações de Preços"_s).setFont(report::Arial(12, true));
    cab.addLabel({200, 0, 77, 7}, [](const report::Context &c) { return u"Página# "_s + QString::number(c.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({0, 7, largura, 4.5}, empresa).setFont(report::Arial(8));
    cab.addLabel({0, 11.5, largura, 4.5}, periodo).setFont(report::Arial(8));
    const struct
    {
        const char *titulo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"Código", 0, 14, Qt::AlignRight},      {"Descrição", 16, 70, Qt::AlignLeft},
                   {"Vlr.Ant", 87, 17, Qt::AlignRight},    {"Vlr.Novo", 105, 17, Qt::AlignRight},
                   {"Min.Ant", 123, 17, Qt::AlignRight},   {"Min.Novo", 141, 17, Qt::AlignRight},
                   {"Cmp.Ant", 159, 17, Qt::AlignRight},   {"Cmp.Novo", 177, 17, Qt::AlignRight},
                   {"Custo Ant.", 195, 17, Qt::AlignRight}, {"Custo Novo", 213, 17, Qt::AlignRight},
                   {"Data", 231, 24, Qt::AlignLeft},       {"Usuário", 256, 21, Qt::AlignLeft}};
    report::Band &titulo = r->addBand(BandKind::Title, u"titulo"_s, 6);
    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    for (int i = 0; i < 12; ++i) {
        const auto &c = colunas[i];
        titulo.addLabel({c.x, 0.5, c.w, 4.5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(7, true)).setAlignment(c.a);
        det.addLabel({c.x, 0, c.w, 4.5}, report::field(campos.at(i))).setFont(report::Arial(7)).setAlignment(c.a);
    }
    // Lies below the headings, which end at 0.5 + 4.5 = 5, and inside the band's height of 6.
    titulo.addLine({0, 5.5}, {largura, 5.5});
    report::Band &rodape = r->addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rodape.addLabel({0, 1, 100, 4}, u"Sistema Vendrix"_s).setFont(report::Arial(6));
    rodape.addLabel({177, 1, 100, 4}, u"Impresso em: "_s + impresso.toString(u"dd/MM/yyyy HH:mm:ss"_s))
        .setFont(report::Arial(7))
        .setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::stock
