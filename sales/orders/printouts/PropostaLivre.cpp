/*
 * Turns one stored quote into a printable Letter-size proposal and saves it. LerProposta does the
 * querying and already settles which raw materials appear and at what price, so
 * RelatorioDaProposta needs no database: it works from DadosDaProposta and the logo file named
 * there. SubtotalDaProposta uses the same filtered lines, which keeps the printed subtotal in step
 * with the printed rows. GravarProposta runs layout, build and saving in that order. An unknown
 * quote, or an unreadable logo that should fill the letterhead, ends the run with an Error.
 */
#include "sales/orders/printouts/ArquivoDoRelatorio.h"
#include "sales/orders/printouts/PropostaLivre.h"

#include "core/db/Session.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"

#include <QFile>
#include <QFont>

namespace vx::sales::impressos {

using namespace Qt::StringLiterals;
using report::BandKind;

namespace {

QString numero(Currency v, int casas)
{
    return v.toString(casas, true);
}

// ",0.##": up to two decimals, none trailing.
QString ateDuasCasas(Currency v)
{
    // Rounding to two fixed decimals comes first, so the text has a comma at which the loop stops.
    // "100,00" becomes "100," and then "100", keeping the zeros of the whole part, while "1,50"
    // becomes "1,5".
    QString t = v.roundedHalfAwayFromZero(2).toString(2, true);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u','))
        t.chop(1);
    return t;
}

// Just an S, in either case, marks a raw material; an empty or different value counts as a
// product. The line filter, the subtotal and the MP column of the report rows share this test, so
// a change here affects all three.
bool materiaPrima(const Registro &linha)
{
    return linha.t("MP").toUpper() == u"S";
}

} // namespace

// Fills the tax registration and postal code of the letterhead. With the mask "*****-***", the
// value "12345678" gives "12345-678". Characters beyond the last "*" are dropped, and an empty
// value gives an empty text.
QString AplicarMascaraDaProposta(const QString &valor, const QString &mascara)
{
    const QString v = valor.trimmed();
    QString r;
    qsizetype i = 0;
    for (QChar m : mascara) {
        if (m == u'*') {
            if (i >= v.size())
                break;
            r += v[i++];
        } else {
            // A literal is copied only while a character of the value is still waiting. That is
            // why "12345" under "*****-***" stays "12345" and does not end in a lone hyphen.
            if (i >= v.size())
                break;
            r += m;
        }
    }
    return r;
}

DadosDaProposta LerProposta(Session &s, qint64 cdorc, int cdemp, int diasValidade, bool impmpnopvLogado,
                            const QDateTime &emissao, int empresaDoLogo)
{
    DadosDaProposta d;
    // The joins are all LEFT JOINs, so a quote whose customer, seller or payment record is missing
    // still returns its row, with those columns null. An empty result therefore means that the
    // quote itself does not exist for this company.
    d.cabecalho = lerRegistro(
        s,
        u"SELECT O.CDEMP, O.CDORC, O.DATA, O.CDCLI, O.NOMCLI, C.FONECLI, C.FAXCLI, V.DEVEN, F.DEFPG, T.DETPG, O.TOTAL, "
        "O.NRVEN, V.SETORVEN, V.EMAIL, V.RAMAL, C.RESPCLI, O.ENTREGA, O.OBS, O.DESCONTO, C.ENDCLI, C.NUMCLI, C.BAICLI "
        "FROM T_ORC O LEFT JOIN T_TPGTO T ON T.CDTPG = O.TPG LEFT JOIN T_CLI C ON C.CDCLI = O.CDCLI AND C.CDEMP = O.EMPCLI "
        "LEFT JOIN T_FPGTO F ON F.CDFPG = O.FPG LEFT JOIN T_VENDE V ON V.CDVEN = O.CDVEN WHERE O.CDORC = ? AND O.CDEMP = ?"_s,
        {cdorc, cdemp});
    if (!d.cabecalho.existe())
        throw Error(u"O orçamento %1 não foi encontrado."_s.arg(cdorc));
    // Kept apart from d.empresa, which may be replaced below by the company of the logo. The raw
    // material rules must still come from the quote's own company, so they are read from this
    // record.
    const Registro daProposta = lerRegistro(s, u"SELECT * FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    d.empresa = daProposta;
    // The second query runs only for a positive number different from the quote's company. If that
    // company has no record, the letterhead already assigned stays in place.
    if (empresaDoLogo > 0 && empresaDoLogo != cdemp)
        if (Registro logo = lerRegistro(s, u"SELECT * FROM T_EMP WHERE CDEMP = ?"_s, {empresaDoLogo}); logo.existe())
            d.empresa = std::move(logo);
    d.veiculos = lerRegistros(s, u"SELECT * FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = ? AND TD = 'O' ORDER BY CDVEIC"_s,
                              {cdorc, cdemp});
    const bool lista = daProposta.sim("IMPMPNOPV");
    const bool preco = daProposta.sim("VERPRCMP");
    // Each line is taken by value because its price may be overwritten before it is stored. The
    // order of SEQ is the order in which the rows are printed.
    for (Registro l : lerRegistros(s, u"SELECT * FROM T_ITORC WHERE CDORC = ? AND EMPORC = ? ORDER BY SEQ"_s, {cdorc, cdemp})) {
        if (materiaPrima(l) && !lista)
            continue;
        // The line stays on the proposal, but with price zero its total prints as zero too, since
        // the report multiplies PRECO by QTDE again.
        if (materiaPrima(l) && !preco)
            l.definir("PRECO", 0);
        d.linhas << l;
    }
    d.diasValidade = diasValidade;
    // Affects only the font of the rows. Whether raw materials are listed at all was decided above
    // by the quote's company, so the two settings can differ.
    d.materiaPrimaEmItalico = impmpnopvLogado;
    d.emissao = emissao;
    return d;
}

// Recalculated from the lines on each call. With a product of 2 × 10,00 and a raw material of 5 ×
// 3,00 the result is 20,00. No lines, or raw materials only, give zero.
Currency SubtotalDaProposta(const DadosDaProposta &d)
{
    Currency s;
    for (const Registro &l : d.linhas)
        if (!materiaPrima(l))
            s += l.m("QTDE") * l.m("PRECO");
    return s;
}

std::unique_ptr<report::Report> RelatorioDaProposta(const DadosDaProposta &d)
{
    // With margins of 10 on both sides, 195.9 of the 215.9 page width remains. The boxes and lines
    // below end near 195, so new controls have to stay within that width.
    auto r = std::make_unique<report::Report>(report::PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    r->info().title = u"Proposta Nr.: %1"_s.arg(d.cabecalho.i("CDORC"), 6, 10, QChar(u'0'));
    const Registro &c = d.cabecalho, &e = d.empresa;

    // addRow fills the columns by position, so its values must follow the order of this list. MP
    // has no printed cell; it is carried along for the font choice in the detail band.
    QStringList campos{u"CDITEM"_s, u"QTDE"_s, u"UND"_s, u"DEITEM"_s, u"MARCA"_s, u"PESOBR"_s, u"PRECO"_s, u"TOTAL"_s,
                       u"MP"_s};
    auto linhas = std::make_shared<report::TableDataSource>(campos);
    for (const Registro &l : d.linhas)
        linhas->addRow({l.t("CDITEM"), ateDuasCasas(l.m("QTDE")), l.t("UND"), l.t("DEITEM"), l.t("MARCA"),
                        ateDuasCasas(l.m("PESOBR")), numero(l.m("PRECO"), 2), numero(l.m("PRECO") * l.m("QTDE"), 2),
                        materiaPrima(l) ? u"S"_s : u"N"_s});
    r->setDataSource(linhas);

    // Page header: letterhead, customer and seller, column headings.
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 55.1);
    cab.addBox({0.2, 0.7, 194.9, 29.1});
    cab.addBox({0.2, 0.7, 116.2, 29.1});
    cab.addBox({0.2, 29.3, 194.9, 19.8});
    cab.addLine({98.1, 29.8}, {98.1, 49.4});
    // Two independent facts give the letterhead its forms: whether a logo file exists, and whether
    // the company wants the logo alone. Without either, the labels keep their place to the right
    // of an empty logo area.
    const QString logo = e.t("LOCALLOGO");
    const bool temLogo = !logo.isEmpty() && QFile::exists(logo);
    const bool soLogo = e.sim("LOGOEXPANDIDASN");
    QString digitos;
    // Punctuation stored with the number is removed first, so that FormataCpfCnpj receives digits
    // only.
    for (QChar ch : e.bruto("CNPJEMP"))
        if (ch.isDigit())
            digitos += ch;
    // Six texts, matched by index with tops and nomes below. A line added or removed here needs
    // the same change in both arrays and in the loop bound.
    QStringList timbre{
        e.t("FANTEMP").toUpper(),
        e.bruto("DEEMP").left(47).trimmed().toUpper(),
        u"CNPJ: "_s + FormataCpfCnpj(digitos) + u" I.E: "_s + AplicarMascaraDaProposta(e.bruto("IEEMP"), u"*********-*"_s),
        e.t("ENDEMP").toUpper() + u", "_s + e.bruto("NUMEMP") + u" - "_s + e.bruto("BAIEMP"),
        u"CEP:"_s + AplicarMascaraDaProposta(e.bruto("CEPEMP"), u"*****-***"_s) + u" - "_s + e.t("CIDEMP").toUpper()
            + u'/' + e.t("ESTEMP").toUpper() + u" FONE:"_s + e.t("DDDEMP") + FormataTelefone(e.bruto("FONEMP")),
        (u"Email:"_s + e.t("EMAILEMP")).left(47)};
    if (soLogo && temLogo) {
        // The logo stands for the whole letterhead.
        report::ImageControl &img = cab.addImage({1.1, 2.2, 110.2, 26.5}, report::ImageMode::Centre);
        img.setName(u"QRImage1"_s);
        // Failing to load is an error in this branch because the six text lines are cleared next;
        // the page would otherwise go out with no company identification.
        if (!img.load(logo))
            throw Error(u"Não foi possível ler o logotipo \"%1\"."_s.arg(logo));
        // The texts are emptied, not removed, so the loop below still finds six entries and
        // creates its named labels.
        for (QString &t : timbre)
            t.clear();
    } else if (temLogo && !soLogo) {
        // A logo that cannot be read leaves the frame empty.
        report::ImageControl &img = cab.addImage({1.8, 1.5, 26.7, 26.7}, report::ImageMode::Fit);
        img.setName(u"QRImage1"_s);
        img.load(logo);
    }
    // Logo-only without a logo file: the labels move left and are centred;
    // only the company name, the longest of them, takes the logo's width.
    const bool centrado = soLogo && !temLogo;
    const double esquerda = centrado ? 1.8 : 30.9;
    const Qt::Alignment alinhamento = centrado ? Qt::AlignHCenter : Qt::AlignLeft;
    const double tops[] = {2.4, 7.1, 11.2, 15.4, 19.6, 23.8};
    const char *nomes[] = {"qrlbFantasia", "qrlbRazaoSocial", "qrlbCNPJ", "qrlbEndereco", "qrlbcepcidade",
                           "qrlbTelefoneEmail"};
    for (int i = 0; i < 6; ++i) {
        QFont f = i == 0 ? FonteDoRelatorio(8, true, false, u"Arial Black"_s) : FonteDoRelatorio(8);
        f.setUnderline(i == 0);
        cab.addLabel({esquerda, tops[i], centrado && i == 1 ? 110.2 : 82.5, 4}, timbre.at(i))
            .setFont(f)
            .setAlignment(alinhamento)
            .setName(QString::fromLatin1(nomes[i]));
    }
    cab.addLabel({118.8, 2.9, 40, 6}, u"Proposta Nr.:"_s).setFont(FonteDoRelatorio(12, false, false, u"Arial Black"_s));
    cab.addLabel({163.2, 2.9, 30, 6}, u"%1"_s.arg(c.i("CDORC"), 6, 10, QChar(u'0')))
        .setFont(FonteDoRelatorio(12, false, false, u"Arial Black"_s))
        .setAlignment(Qt::AlignRight);
    cab.addLabel({118.8, 11.7, 74.3, 10.6},
                 u"Os materiais descriminados abaixo são relacionados de acordo com a solicitação do cliente, qualquer "
                 "alteração de produto será comunicada no campo de observações gerais."_s)
        .setFont(FonteDoRelatorio(7))
        .setWordWrap(true)
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    cab.addLabel({120.5, 23.4, 70, 4}, u"Emissão: "_s + d.emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s))
        .setFont(FonteDoRelatorio(8, true))
        .setAlignment(Qt::AlignRight);
    // The caption is as wide as the gap up to its value: "Cliente:" at 2.6 with the value at 17.0
    // gets 14.4. Moving a value therefore resizes its caption as well.
    const auto par = [&](const QString &rotulo, double x, double y, const QString &valor, double xv, double w) {
        cab.addLabel({x, y, xv - x, 4}, rotulo).setFont(FonteDoRelatorio(8));
        cab.addLabel({xv, y, w, 4}, valor).setFont(FonteDoRelatorio(8, true));
    };
    par(u"Cliente:"_s, 2.6, 30.4, c.t("NOMCLI"), 17.0, 79.2);
    par(u"Endereço:"_s, 2.6, 37.0, c.t("ENDCLI") + u", "_s + c.t("NUMCLI") + u", "_s + c.t("BAICLI"), 17.0, 79.2);
    par(u"Fone:"_s, 2.6, 43.7, c.t("FONECLI"), 17.0, 25);
    par(u"Att.:"_s, 42.3, 43.7, c.t("RESPCLI"), 49.4, 47);
    par(u"Vendedor:"_s, 104.5, 30.4, c.t("DEVEN"), 119.7, 73.9);
    par(u"Departamento:"_s, 99.7, 37.0, c.t("SETORVEN"), 119.7, 45);
    par(u"Fone:"_s, 167.1, 36.6, c.t("RAMAL"), 175.3, 19);
    par(u"e-mail:"_s, 109.8, 43.7, c.t("EMAIL"), 119.7, 73.9);
    const struct
    {
        const char *titulo;
        double x;
    } colunas[] = {{"Código", 1.3},     {"Qtde", 19.4},    {"Und", 30.0},   {"Descrição", 38.4},
                   {"Fabricante", 124.6}, {"Peso Kg", 150.2}, {"Preço", 167.6}, {"Total", 187.2}};
    for (const auto &k : colunas)
        cab.addLabel({k.x, 50.3, 20, 4}, QString::fromUtf8(k.titulo)).setFont(FonteDoRelatorio(8, true));

    // One line per quote line; raw materials in small italics where they are listed.
    report::Band &det = r->addBand(BandKind::Detail, u"QRBand2"_s, 4.6);
    // The cells have their own coordinates, separate from the headings above. For right-aligned
    // cells the edge that matters is x + w, such as 178.8 + 15.9 = 194.7 for TOTAL, just inside
    // the frame.
    const struct
    {
        const char *campo;
        double x, w, top;
        Qt::Alignment a;
    } celulas[] = {{"CDITEM", 1.3, 10.8, 0.4, Qt::AlignLeft},   {"QTDE", 15.9, 10.1, 0.7, Qt::AlignRight},
                   {"UND", 28.2, 7.5, 0.7, Qt::AlignRight},     {"DEITEM", 38.4, 84.0, 0.7, Qt::AlignLeft},
                   {"MARCA", 124.6, 23.2, 0.7, Qt::AlignLeft},   {"PESOBR", 148.0, 13.8, 0.7, Qt::AlignRight},
                   {"PRECO", 162.6, 14.0, 0.7, Qt::AlignRight},  {"TOTAL", 178.8, 15.9, 0.7, Qt::AlignRight}};
    for (const auto &k : celulas)
        det.addLabel({k.x, k.top, k.w, 3.6}, report::field(QString::fromLatin1(k.campo)))
            .setFont(FonteDoRelatorio(7))
            .setAlignment(k.a)
            .setName(QString::fromLatin1(k.campo));
    const bool italico = d.materiaPrimaEmItalico;
    // Runs before each row is printed, after this function has returned, so the flag is captured
    // by value and not through d. The same labels serve all rows, hence the normal font is set
    // again explicitly; otherwise the italics would carry over to the products that follow.
    det.setBeforePrint([italico](report::BandEvent &ev) {
        const bool mp = italico && ev.context.value(u"MP"_s).toString() == u"S";
        for (const auto &ctl : ev.band.controls())
            if (auto *l = dynamic_cast<report::Label *>(ctl.get()))
                l->setFont(mp ? FonteDoRelatorio(6, false, true) : FonteDoRelatorio(7));
    });

    // The vehicles the quote refers to, once, after the lines.
    if (!d.veiculos.isEmpty()) {
        // The height grows with the list: two vehicles need 9.3 + 10.2 + 4.9 + 3.1 = 27.5. The 5.1
        // per vehicle must match the step of y in the loop below, or the rows outgrow the band.
        report::Band &v = r->addBand(BandKind::Summary, u"veiculos"_s, 9.3 + 5.1 * d.veiculos.size() + 4.9 + 3.1);
        v.addLabel({2.6, 0.9, 40, 3}, u"REFERENTE A:"_s).setFont(FonteDoRelatorio(6));
        const struct
        {
            const char *titulo;
            double x;
        } titulos[] = {{"Modelo", 2.9}, {"Marca", 30.9}, {"Ano", 65.0}, {"Placa", 85.8}, {"De:", 105.4}, {"Para:", 150.8}};
        for (const auto &t : titulos)
            v.addLabel({t.x, 4.9, 20, 3}, QString::fromUtf8(t.titulo)).setFont(FonteDoRelatorio(6));
        v.addLine({0, 8.2}, {194.9, 8.2});
        double y = 9.3 + 0.4;
        for (const Registro &x : d.veiculos) {
            v.addLabel({2.6, y, 27, 3}, x.t("MODELO")).setFont(FonteDoRelatorio(6));
            v.addLabel({30.9, y, 33, 3}, x.t("MARCAVEIC")).setFont(FonteDoRelatorio(6));
            v.addLabel({65.0, y, 20, 3}, x.t("ANOFAB")).setFont(FonteDoRelatorio(6));
            v.addLabel({85.8, y, 19, 3}, x.t("PLACA")).setFont(FonteDoRelatorio(6));
            v.addLabel({105.0, y, 36.5, 3}, x.t("CIDORIG")).setFont(FonteDoRelatorio(6));
            v.addLabel({141.5, y, 8, 3}, x.t("UFORIG")).setFont(FonteDoRelatorio(6)).setAlignment(Qt::AlignRight);
            v.addLabel({150.8, y, 36.2, 3}, x.t("CIDDEST")).setFont(FonteDoRelatorio(6));
            v.addLabel({187.0, y, 7.7, 3}, x.t("UFDEST")).setFont(FonteDoRelatorio(6)).setAlignment(Qt::AlignRight);
            y += 5.1;
        }
    }

    // Totals, terms and signatures.
    report::Band &sum = r->addBand(BandKind::Summary, u"resumo"_s, 28.7);
    sum.addLabel({1.5, 0.9, 9, 4}, u"Obs.:"_s).setFont(FonteDoRelatorio(8, true));
    sum.addLabel({10.1, 0.9, 140, 4}, c.t("OBS")).setFont(FonteDoRelatorio(8));
    sum.addLabel({1.5, 7.3, 19, 4}, u"Pagamento:"_s).setFont(FonteDoRelatorio(8, true));
    sum.addLabel({20.9, 7.3, 63, 4}, c.t("DEFPG")).setFont(FonteDoRelatorio(8));
    sum.addLabel({20.9, 12.6, 63, 4}, c.t("DETPG")).setFont(FonteDoRelatorio(8));
    sum.addLabel({85.3, 6.6, 19, 4}, u"Prz Entrega:"_s).setFont(FonteDoRelatorio(8, true));
    // QDate gives an empty text for an invalid date, so such a delivery date leaves the value
    // blank.
    sum.addLabel({104.1, 6.6, 30, 4}, c.d("ENTREGA").date().toString(u"dd/MM/yyyy"_s)).setFont(FonteDoRelatorio(8));
    sum.addLabel({85.3, 12.3, 70, 4}, u"Proposta válida por %1 dias."_s.arg(d.diasValidade))
        .setFont(FonteDoRelatorio(8, false, true))
        .setName(u"QRLabel34"_s);
    sum.addLabel({157.4, 0.7, 15, 4}, u"Subtotal"_s).setFont(FonteDoRelatorio(8, true));
    // Summed from the lines, whereas discount and total below are printed as stored in the quote's
    // header. Nothing here derives one from the other.
    sum.addLabel({172.4, 0.7, 22.3, 4}, numero(SubtotalDaProposta(d), 2))
        .setFont(FonteDoRelatorio(8, true))
        .setAlignment(Qt::AlignRight)
        .setName(u"QRSubTotal"_s);
    sum.addLabel({155.4, 5.3, 15, 4}, u"Desconto"_s).setFont(FonteDoRelatorio(8, true));
    sum.addLabel({170.4, 5.0, 24.3, 4.5}, numero(c.m("DESCONTO"), 2)).setFont(FonteDoRelatorio(10)).setAlignment(Qt::AlignRight);
    sum.addLabel({160.7, 9.9, 10, 5}, u"Total"_s).setFont(FonteDoRelatorio(10, true));
    sum.addLabel({170.7, 9.9, 24.0, 5}, numero(c.m("TOTAL"), 2)).setFont(FonteDoRelatorio(10, true)).setAlignment(Qt::AlignRight);
    sum.addLine({85.2, 23.3}, {134.1, 23.3});
    sum.addLabel({85.5, 24.1, 48.4, 3.5}, u"Empresa"_s).setFont(FonteDoRelatorio(7)).setAlignment(Qt::AlignHCenter);
    sum.addLine({146.3, 22.8}, {195.2, 22.8});
    sum.addLabel({162.5, 23.8, 30, 3.5}, u"Aceite do Cliente"_s).setFont(FonteDoRelatorio(7));
    sum.addLabel({1.5, 24.5, 30, 3}, u"Sistema Vendrix"_s).setFont(FonteDoRelatorio(5, true, true)).setColor(Qt::gray);
    return r;
}

QString GravarProposta(const DadosDaProposta &d)
{
    // If the layout throws, GravarRelatorioNaHome is never reached. The report is a temporary that
    // lives until the end of this statement, so it still exists while the built result is being
    // written.
    return GravarRelatorioNaHome(RelatorioDaProposta(d)->build());
}

} // namespace vx::sales::impressos
