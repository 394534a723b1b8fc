/*
 * Turns a template of pages, bands and objects into a laid-out, paged document. MontarModeloFR
 * makes one Montagem, whose montar builds a separate report per visible template page and appends
 * the results. Within a page, relatorio sorts the bands by kind, dados repeats the data bands per
 * record, banda adds each band, and objeto sends each object on it to the method that draws its
 * class. Record numbers travel down as a hash from dataset name to row, while the inherited font,
 * page counters and nesting depth are shared through members. Page totals are only known after a
 * build, so a template that prints them is laid out twice. Anything that cannot be drawn stops the
 * whole job with an error.
 */
#include "fiscal/nfse/print/MontagemFR.h"

#include "fiscal/nfse/print/ExpressaoFR.h"

#include "core/report/DataSetFR.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Error.h"

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <memory>

namespace vx::nfse::fr {

using namespace Qt::StringLiterals;
using vx::report::Band;
using vx::report::BandKind;
using vx::report::HeightMode;
using vx::report::Report;

namespace {

// Template coordinates are pixels at 96 per inch, but line widths, borders and radii are passed in
// millimetres. One pixel is 25.4 / 96, about 0.265 mm.
constexpr double kMmPorPixel = 25.4 / 96;

// Delphi colours: 0x00BBGGRR; clNone and the system colours (negative) are none.
QColor cor(const QString &texto, const QColor &padrao = {})
{
    // Keys are in lower case because the lookup lowers the text first. A colour name missing here
    // is not a number either, so it ends in the fallback colour.
    static const QHash<QString, QColor> nomes{
        {u"clblack"_s, Qt::black}, {u"clwhite"_s, Qt::white}, {u"clred"_s, Qt::red},
        {u"clgreen"_s, QColor(0, 128, 0)}, {u"clblue"_s, Qt::blue}, {u"clgray"_s, QColor(128, 128, 128)},
        {u"clsilver"_s, QColor(192, 192, 192)}, {u"clmaroon"_s, QColor(128, 0, 0)}, {u"clnavy"_s, QColor(0, 0, 128)}};
    // The caller picks the fallback: text and strokes pass black, while fills pass nothing and get
    // an invalid colour, which they test with isValid to mean no fill.
    if (texto.isEmpty())
        return padrao;
    if (nomes.contains(texto.toLower()))
        return nomes.value(texto.toLower());
    bool ok = false;
    const qlonglong v = texto.toLongLong(&ok);
    if (!ok || v < 0 || v == 0x1FFFFFFF || v > 0xFFFFFF)
        return padrao;
    // Red is in the lowest byte, the reverse of the usual RRGGBB order. So 255 gives pure red, and
    // 16711680 (0xFF0000) gives pure blue.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// A set property written as a number (bits) or as "[ftLeft,ftTop]".
bool temNoConjunto(const QString &texto, int bit, QStringView nome)
{
    // With the number 12, bits 4 and 8 are present and bits 1 and 2 are not. Empty text is no
    // number and contains no name, so it reads as the empty set.
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (ok)
        return (v & bit) != 0;
    return texto.contains(nome, Qt::CaseInsensitive);
}

// What a band or page gives to the objects on it: the font they inherit.
struct Heranca
{
    const TObjetoFR *pagina = nullptr;
    const TObjetoFR *banda = nullptr;
};

// An object's own font property, else its band's, else its page's (the
// designer writes the font of an object whose font is not its parent's).
QString propriedadeDaFonte(const TObjetoFR &o, const Heranca &h, const QString &nome)
{
    // Whether the property is present decides, not its value, so each font property is inherited
    // on its own: an object may set its size and still take its band's name and style.
    if (o.Tem(nome))
        return o.Texto(nome);
    // The nearest owner comes first. The band is null for objects laid directly on the page, and
    // those fall through to the page's font.
    for (const TObjetoFR *p : {h.banda, h.pagina})
        if (p && p->Tem(nome))
            return p->Texto(nome);
    return {};
}

// Builds the font from four separately inherited properties, starting from Arial and changing the
// family only when the template names one.
QFont fonte(const TObjetoFR &o, const Heranca &h)
{
    const QString nome = propriedadeDaFonte(o, h, u"Font.Name"_s);
    const QString tamanho = propriedadeDaFonte(o, h, u"Font.Size"_s);
    const QString altura = propriedadeDaFonte(o, h, u"Font.Height"_s);
    const QString estilo = propriedadeDaFonte(o, h, u"Font.Style"_s);
    // Size is in points and wins over Height, which is in pixels and may be negative, hence the
    // absolute value: a Height of -13 gives 13 * 72 / 96 = 9.75 points. With neither, or with a
    // result of zero or less, 10 points is used.
    double pontos = 10;
    if (!tamanho.isEmpty())
        pontos = tamanho.toDouble();
    else if (!altura.isEmpty())
        pontos = std::abs(altura.toDouble()) * 72 / 96;
    QFont f = vx::report::Arial(pontos > 0 ? pontos : 10, temNoConjunto(estilo, 1, u"fsBold"));
    if (!nome.isEmpty())
        f.setFamily(nome);
    f.setItalic(temNoConjunto(estilo, 2, u"fsItalic"));
    f.setUnderline(temNoConjunto(estilo, 4, u"fsUnderline"));
    f.setStrikeOut(temNoConjunto(estilo, 8, u"fsStrikeOut"));
    return f;
}

// Joins one horizontal and one vertical flag. Values are matched exactly, and a missing or unknown
// one means left or top.
Qt::Alignment alinhamento(const TObjetoFR &o)
{
    Qt::Alignment a = Qt::AlignLeft;
    const QString h = o.Texto(u"HAlign"_s);
    if (h == u"haRight")
        a = Qt::AlignRight;
    else if (h == u"haCenter")
        a = Qt::AlignHCenter;
    else if (h == u"haBlock")
        a = Qt::AlignJustify;
    const QString v = o.Texto(u"VAlign"_s);
    if (v == u"vaCenter")
        a |= Qt::AlignVCenter;
    else if (v == u"vaBottom")
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignTop;
    return a;
}

// A missing or unknown style counts as solid. This matters to moldura, which draws a full solid
// frame as one box and other styles side by side as lines.
Qt::PenStyle estiloDoTraco(const QString &s)
{
    if (s == u"fsDash")
        return Qt::DashLine;
    if (s == u"fsDot")
        return Qt::DotLine;
    if (s == u"fsDashDot")
        return Qt::DashDotLine;
    if (s == u"fsDashDotDot")
        return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

// The dataset an object or band is bound to: its dataset's name, else its adapter's.
QString conjuntoDe(const TObjetoFR &o) { return o.Texto(u"DataSetName"_s, o.Texto(u"DataSet"_s)); }

// The template keeps binary data as hexadecimal text, and this returns the raw bytes.
QByteArray deHexa(const QString &hexa) { return QByteArray::fromHex(hexa.toLatin1()); }

// A picture stored in the template: the class name of the picture (one
// length byte and the name) and then its file's bytes; a bitmap's bytes
// come after their own length.
QByteArray imagemDoModelo(const QByteArray &dados)
{
    if (dados.isEmpty())
        return {};
    const int n = static_cast<unsigned char>(dados[0]);
    // The first byte is taken as a name length only if it is 1 to 63 and at least one byte follows
    // the name. Plain image files start higher (a PNG with 0x89, a JPEG with 0xFF, a BMP with the
    // letter B, 66), so they reach the end unchanged.
    if (n > 0 && n < 64 && dados.size() > n + 1) {
        const QByteArray classe = dados.mid(1, n);
        bool nome = true;
        // The name must be letters, digits or underscores throughout. This keeps arbitrary data
        // that happens to start with a small byte from losing its beginning.
        for (char c : classe)
            nome = nome && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
        if (nome) {
            QByteArray resto = dados.mid(n + 1);
            // A bitmap with a length in front has its BM signature at offset 4. For a 7-letter
            // class name, that is 1 + 7 + 4 = 12 bytes to drop before the file itself.
            if (!resto.startsWith("BM") && resto.size() > 4 && resto.mid(4).startsWith("BM"))
                resto = resto.mid(4);
            return resto;
        }
    }
    return dados;
}

// Holds the state of one print job. The page flag is never reset, so montar is meant to run once
// per object, as MontarModeloFR does.
class Montagem
{
public:
    Montagem(const TModeloFR &modelo, const TOpcoesMontagemFR &opcoes) : m_modelo(modelo), m_opcoes(opcoes) {}

    vx::report::Document montar()
    {
        // These pointers lead into the template's own page list, so the template must stay
        // unchanged while the job runs.
        QList<const TObjetoFR *> paginas;
        for (const TObjetoFR &p : m_modelo.Paginas)
            if (p.Visivel())
                paginas.append(&p);
        if (paginas.isEmpty())
            throw vx::Error(u"O modelo de impressão não tem nenhuma página para imprimir."_s);
        // Each template page is a report of its own paper; the counters run
        // across all of them, so they are laid out a second time once the
        // pages of each are known.
        m_numeracao = std::make_shared<Numeracao>();
        vx::report::Document doc = passada(paginas);
        // The flag is set by memo during the first pass, when it meets text that needs page
        // counters. Templates without such text are built once.
        if (m_usaPaginas) {
            m_numeracao->inicio.clear();
            int total = 0;
            // Turns page counts into starting offsets. Reports of 2 and 3 pages give offsets 0 and
            // 2 and a total of 5. This must finish before the second pass, which clears the list
            // it reads.
            for (int n : std::as_const(m_paginasPorRelatorio)) {
                m_numeracao->inicio.append(total);
                total += n;
            }
            m_numeracao->total = total;
            doc = passada(paginas);
        }
        return doc;
    }

private:
    // Counters read by the memo callbacks. During the first pass the list is empty and the total
    // is 0, and the callbacks then fall back to the report's own numbers.
    struct Numeracao
    {
        QList<int> inicio; // pages before each template page
        int total = 0;     // 0: each report's own count
    };

    // Builds every page's report in order and joins them. The page counts are recorded again on
    // each call, in the same order as the visible pages.
    vx::report::Document passada(const QList<const TObjetoFR *> &paginas)
    {
        vx::report::Document doc;
        m_paginasPorRelatorio.clear();
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            // Set before the report is created, because memo copies this index into its callbacks
            // to find the report's starting page.
            m_indiceDoRelatorio = int(i);
            std::unique_ptr<Report> r = relatorio(*paginas[i]);
            const vx::report::Document parte = r->build();
            m_paginasPorRelatorio.append(parte.pageCount());
            // The joined document takes its info from the first part, so this has to come before
            // the append.
            if (doc.pages.isEmpty())
                doc.info = parte.info;
            doc.append(parte);
        }
        return doc;
    }

    // Creates the report for one template page. Bands are added in the order they should come out,
    // so the sequence of loops below is part of the layout.
    std::unique_ptr<Report> relatorio(const TObjetoFR &pagina)
    {
        // A margin given in the options replaces the template's even when it is 0, since the test
        // is whether a value is present. With neither, the margin is 10.
        const auto margem = [&](const std::optional<double> &dada, const char16_t *nome) {
            return dada ? *dada : pagina.Numero(QString::fromUtf16(nome), 10);
        };
        QSizeF papel(pagina.Numero(u"PaperWidth"_s, 210), pagina.Numero(u"PaperHeight"_s, 297));
        // Swaps the sides only if the paper is still upright: 210 x 297 becomes 297 x 210, while a
        // landscape page already stored as 297 x 210 stays as it is.
        if (pagina.Texto(u"Orientation"_s) == u"poLandscape" && papel.width() < papel.height())
            papel.transpose();
        auto r = std::make_unique<Report>(
            vx::report::PageSetup::custom(papel).setMargins(
                margem(m_opcoes.MargemEsquerda, u"LeftMargin"), margem(m_opcoes.MargemSuperior, u"TopMargin"),
                margem(m_opcoes.MargemDireita, u"RightMargin"), margem(m_opcoes.MargemInferior, u"BottomMargin")),
            vx::report::Unit::Pixel96);
        // The page must be in place before any band or object is added, since fonts are looked up
        // through it.
        m_heranca = {&pagina, nullptr};

        // Child bands print right after the band that names them.
        QSet<QString> filhas;
        for (const TObjetoFR &b : pagina.Filhos)
            if (b.Tem(u"Child"_s))
                filhas.insert(b.Texto(u"Child"_s).toLower());

        QList<const TObjetoFR *> corpo, titulos, cabecalhos, rodapes, resumos, sobrepostas, soltos;
        for (const TObjetoFR &b : pagina.Filhos) {
            // Names are compared without regard to case. Children are collected from hidden bands
            // too, so a child is not promoted to an ordinary band when the band that names it is
            // hidden.
            if (filhas.contains(b.Nome.toLower()) || !b.Visivel())
                continue;
            const QString &c = b.Classe;
            if (c == u"TfrxReportTitle")
                titulos.append(&b);
            else if (c == u"TfrxPageHeader" || c == u"TfrxColumnHeader")
                cabecalhos.append(&b);
            else if (c == u"TfrxPageFooter" || c == u"TfrxColumnFooter")
                rodapes.append(&b);
            else if (c == u"TfrxReportSummary")
                resumos.append(&b);
            else if (c == u"TfrxOverlay")
                sobrepostas.append(&b);
            else if (c == u"TfrxMasterData" || c == u"TfrxDetailData" || c == u"TfrxSubdetailData"
                     || c == u"TfrxHeader" || c == u"TfrxFooter" || c == u"TfrxGroupHeader"
                     || c == u"TfrxGroupFooter")
                corpo.append(&b);
            else if (c == u"TfrxChild")
                continue; // a child band no band names does not print
            else
                soltos.append(&b); // an object on the page itself
        }
        const auto porTopo = [](const TObjetoFR *a, const TObjetoFR *b) {
            return a->Numero(u"Top"_s) < b->Numero(u"Top"_s);
        };
        // Bands print by their Top and not by their order in the template, and equal Tops keep
        // template order. Overlays and loose objects are left unsorted: overlays are placed by
        // their own Top, and loose objects keep the order they are stored in.
        for (auto *lista : {&corpo, &titulos, &cabecalhos, &rodapes, &resumos})
            std::stable_sort(lista->begin(), lista->end(), porTopo);

        // The title prints above the page header on the first page, as the
        // designer shows it, unless the page says otherwise.
        const bool tituloAntes = !titulos.isEmpty() && pagina.Logico(u"TitleBeforeHeader"_s, true);
        // With the title first, the real page header starts on the second page and the loop after
        // the titles prints it once as a detail band on the first. Without the filter, page one
        // would show it twice, above and below the title.
        for (const TObjetoFR *b : cabecalhos) {
            Band &c = banda(*r, BandKind::PageHeader, *b, {});
            if (tituloAntes || !b->Logico(u"PrintOnFirstPage"_s, true))
                c.setPageFilter(vx::report::PageFilter::AfterFirst);
        }
        for (const TObjetoFR *b : titulos)
            banda(*r, BandKind::Detail, *b, {});
        // A header that is not wanted on the first page is skipped here; its page filter above
        // already keeps it off that page.
        if (tituloAntes)
            for (const TObjetoFR *b : cabecalhos)
                if (b->Logico(u"PrintOnFirstPage"_s, true))
                    banda(*r, BandKind::Detail, *b, {});
        dados(*r, corpo);
        for (const TObjetoFR *b : resumos)
            banda(*r, BandKind::Summary, *b, {});
        for (const TObjetoFR *b : rodapes) {
            Band &f = banda(*r, BandKind::PageFooter, *b, {});
            if (!b->Logico(u"PrintOnFirstPage"_s, true))
                f.setPageFilter(vx::report::PageFilter::AfterFirst);
        }
        for (const TObjetoFR *b : sobrepostas) {
            Band &o = banda(*r, BandKind::Overlay, *b, {});
            // An overlay goes behind the content unless the template puts it on top.
            o.setOverlayTop(b->Numero(u"Top"_s)).setBehindContent(!b->Logico(u"PrintOnTop"_s, false));
        }
        // The band must cover the whole printable area, converted back from millimetres to the
        // report's pixels. On A4 with 10 mm margins, 277 mm is about 1047 pixels.
        if (!soltos.isEmpty()) {
            // Objects laid on the page itself, outside any band.
            Band &o = r->addBand(BandKind::Overlay, pagina.Nome + u"_objetos"_s,
                                 r->page().printableMm().height() / kMmPorPixel);
            o.setBehindContent(false);
            for (const TObjetoFR *obj : soltos)
                objeto(o, *obj, {});
        }
        return r;
    }

    // The data bands by their place on the page: a header belongs to the
    // data band below it, a footer to the one above, group headers right
    // above a data band and their footers right below it (the innermost
    // nearest). A data band prints once per record of its dataset (or
    // RowCount times without one); with no record neither it nor its
    // header, footer and groups print. A group's header prints when its
    // condition changes from one record to the next, its footer before.
    void dados(Report &r, const QList<const TObjetoFR *> &corpo)
    {
        struct Ligacao
        {
            const TObjetoFR *cabecalho = nullptr, *rodape = nullptr;
            QList<const TObjetoFR *> grupos, rodapesDosGrupos; // outermost first; innermost first
        };
        // Matches master, detail and subdetail bands alike. Each one runs through its own dataset
        // from first to last record, independently of the others.
        const auto ehDados = [](const TObjetoFR *b) { return b->Classe.endsWith(u"Data"); };
        QHash<const TObjetoFR *, Ligacao> ligacoes;
        QSet<const TObjetoFR *> ligadas;
        // The first pass only works out which bands belong together, and the second prints. The
        // order it expects is header, outer group header, inner group header, data, inner group
        // footer, outer group footer, footer.
        for (qsizetype i = 0; i < corpo.size(); ++i) {
            if (!ehDados(corpo[i]))
                continue;
            Ligacao l;
            qsizetype j = i - 1;
            // Walking upwards meets the innermost group first, so prepending leaves the outermost
            // at index 0. Headers already claimed by an earlier data band end the walk.
            for (; j >= 0 && corpo[j]->Classe == u"TfrxGroupHeader" && !ligadas.contains(corpo[j]); --j)
                l.grupos.prepend(corpo[j]);
            if (j >= 0 && corpo[j]->Classe == u"TfrxHeader" && !ligadas.contains(corpo[j]))
                l.cabecalho = corpo[j];
            j = i + 1;
            // No more footers are taken than there are groups. A surplus group footer stays
            // unlinked and prints once, as a plain band in its own place.
            for (; j < corpo.size() && corpo[j]->Classe == u"TfrxGroupFooter"
                   && l.rodapesDosGrupos.size() < l.grupos.size();
                 ++j)
                l.rodapesDosGrupos.append(corpo[j]);
            if (j < corpo.size() && corpo[j]->Classe == u"TfrxFooter")
                l.rodape = corpo[j];
            for (const TObjetoFR *b : std::as_const(l.grupos))
                ligadas.insert(b);
            for (const TObjetoFR *b : std::as_const(l.rodapesDosGrupos))
                ligadas.insert(b);
            // Either pointer may be null here. That does not disturb the lookups, because corpo
            // holds only real bands.
            ligadas.insert(l.cabecalho);
            ligadas.insert(l.rodape);
            ligacoes.insert(corpo[i], l);
        }
        for (const TObjetoFR *b : corpo) {
            if (!ehDados(b)) {
                // Linked bands are skipped at their own position, since their data band prints
                // them. Unlinked ones print once, without a record.
                if (!ligadas.contains(b))
                    banda(r, BandKind::Detail, *b, {});
                continue;
            }
            // Every data band got an entry in the first pass, so this lookup inserts nothing and
            // the reference stays valid while the lambdas below use it.
            const Ligacao &l = ligacoes[b];
            const QString nome = conjuntoDe(*b);
            int registros = int(b->Numero(u"RowCount"_s, 1));
            const vx::report::TDataSetFR *ds = nullptr;
            if (!nome.isEmpty()) {
                ds = m_opcoes.DataSet ? m_opcoes.DataSet(nome) : nullptr;
                if (!ds)
                    throw vx::Error(u"O modelo de impressão liga a faixa %1 ao conjunto de dados \"%2\", que não há."_s
                                        .arg(b->Nome, nome));
                // The dataset's record count replaces RowCount, which counts only for a band bound
                // to no dataset.
                registros = ds->RecordCount();
            }
            if (registros <= 0)
                continue;
            // Rows count from 0. The dataset's lower-case name lets expressions find its row, and
            // the empty key holds the same row for ambiente to derive the line number.
            const auto registro = [&](int linha) {
                QHash<QString, int> linhas;
                if (ds)
                    linhas.insert(ds->UserName().toLower(), linha);
                linhas.insert(QString(), linha);
                return linhas;
            };
            const auto rodapeDoGrupo = [&](qsizetype nivel, int linha) {
                // Groups are stored outermost first and footers innermost first, so the index is
                // mirrored. With two groups, level 1 uses footer 0 and level 0 uses footer 1. If
                // there are fewer footers than groups, the outer levels go without.
                const qsizetype k = l.grupos.size() - 1 - nivel;
                if (k < l.rodapesDosGrupos.size())
                    banda(r, BandKind::Detail, *l.rodapesDosGrupos[k], registro(linha));
            };
            // A header that is reprinted on new pages prints again at the
            // top of every page the records continue on: it is on from its
            // first print to a mark after the last record.
            std::shared_ptr<bool> emCurso;
            if (l.cabecalho) {
                Band &h = banda(r, BandKind::Detail, *l.cabecalho, registro(0));
                if (l.cabecalho->Logico(u"ReprintOnNewPage"_s, false)) {
                    // The callbacks run when the report is built, after this method has returned,
                    // so the flag lives on the heap and is shared. Each data band has its own,
                    // which keeps one band's header off the pages of another.
                    emCurso = std::make_shared<bool>(false);
                    h.setBeforePrint([emCurso](vx::report::BandEvent &) { *emCurso = true; });
                    banda(r, BandKind::PageHeader, *l.cabecalho, registro(0))
                        .setBeforePrint([emCurso](vx::report::BandEvent &e) { e.print = *emCurso; });
                }
            }
            QStringList chaves;
            for (int linha = 0; linha < registros; ++linha) {
                QStringList novas;
                // Conditions are evaluated for every group at every record, since a change in an
                // outer group must also close and reopen the groups inside it.
                for (const TObjetoFR *g : l.grupos)
                    novas << condicaoDoGrupo(*g, registro(linha));
                // The outermost level that changed. At the first record it is 0, so all headers
                // print, and the linha > 0 guards keep the still empty key list from being read.
                qsizetype muda = linha == 0 ? 0 : l.grupos.size();
                for (qsizetype k = 0; linha > 0 && k < l.grupos.size(); ++k)
                    if (novas[k] != chaves[k]) {
                        muda = k;
                        break;
                    }
                // Keys going from (A, 1) to (A, 2) close only the inner group, while (A, 1) to (B,
                // 1) closes both, the inner one first. The previous row is passed so that a footer
                // shows values of the group it ends.
                for (qsizetype k = l.grupos.size() - 1; linha > 0 && k >= muda; --k)
                    rodapeDoGrupo(k, linha - 1);
                // Headers reopen from the changed level inwards, with the new record, and must
                // come before the data band of that record.
                for (qsizetype k = muda; k < l.grupos.size(); ++k)
                    banda(r, BandKind::Detail, *l.grupos[k], registro(linha));
                chaves = novas;
                banda(r, BandKind::Detail, *b, registro(linha));
            }
            if (emCurso)
                r.addBand(BandKind::Detail, l.cabecalho->Nome + u"_fim"_s, 0)
                    .setBeforePrint([emCurso](vx::report::BandEvent &e) {
                        *emCurso = false;
                        // The band exists only for its callback: it has no height and cancels its
                        // own printing.
                        e.print = false;
                    });
            // No later record is left to trigger the last footers, so all the open groups are
            // closed here with the last row.
            for (qsizetype k = l.grupos.size() - 1; k >= 0; --k)
                rodapeDoGrupo(k, registros - 1);
            if (l.rodape)
                banda(r, BandKind::Detail, *l.rodape, registro(registros - 1));
        }
    }

    // A group's condition at a record, as text (written with or without brackets).
    QString condicaoDoGrupo(const TObjetoFR &g, const QHash<QString, int> &linhas) const
    {
        QString c = g.Texto(u"Condition"_s).trimmed();
        if (c.startsWith(u'[') && c.endsWith(u']'))
            c = c.mid(1, c.size() - 2);
        // An empty condition gives the same key at every record, so such a group opens at the
        // first record and closes after the last.
        if (c.isEmpty())
            return {};
        return TextoDoValorFR(AvaliarExpressaoFR(c, ambiente(g, linhas)), {});
    }

    // Adds one band with its frame, its objects and then its chain of child bands. Callers go on
    // configuring the returned band after its children have been added, so earlier bands must stay
    // in place when the report gains more.
    Band &banda(Report &r, BandKind tipo, const TObjetoFR &b, const QHash<QString, int> &linhas)
    {
        Band &band = r.addBand(tipo, b.Nome, b.Numero(u"Height"_s));
        if (b.Logico(u"Stretched"_s, false))
            band.setHeightMode(HeightMode::Grow);
        // Only detail bands may force a page break; the same template band can also be added as a
        // page header.
        if (tipo == BandKind::Detail && b.Logico(u"StartNewPage"_s, false))
            band.setNewPageBefore(true);
        // Comes before the objects so that the band's fill lies underneath them. The rectangle is
        // relative to the band, hence the origin at 0, 0.
        if (b.Tem(u"Frame.Typ"_s) || b.Tem(u"Fill.BackColor"_s) || b.Tem(u"Color"_s))
            moldura(band, b, QRectF(0, 0, b.Numero(u"Width"_s), b.Numero(u"Height"_s)), true);
        // Saved and put back because objects inherit from the band being filled. It is restored
        // before the child is added, which then sets itself as the band.
        const Heranca anterior = m_heranca;
        m_heranca.banda = &b;
        for (const TObjetoFR &o : b.Filhos)
            objeto(band, o, linhas);
        m_heranca = anterior;
        if (b.Tem(u"Child"_s)) {
            const TObjetoFR *filha = m_modelo.Objeto(b.Texto(u"Child"_s));
            // A missing or hidden child ends the chain. The depth limit stops bands that name each
            // other in a circle: without it, A naming B and B naming A would recurse without end.
            if (filha && filha != &b && filha->Visivel() && m_profundidade < 16) {
                ++m_profundidade;
                banda(r, tipo, *filha, linhas);
                --m_profundidade;
            }
        }
        return band;
    }

    void objeto(Band &band, const TObjetoFR &o, const QHash<QString, int> &linhas)
    {
        if (!o.Visivel())
            return;
        const QString &c = o.Classe;
        // Checked before the class, so content supplied by the caller under an object's name takes
        // the place of that object, whatever its kind. The name must match exactly.
        if (m_opcoes.QrCodes.contains(o.Nome)) {
            band.addQrCode(o.Retangulo(), m_opcoes.QrCodes.value(o.Nome)).setQuietZone(1).setName(o.Nome);
            return;
        }
        if (c == u"TfrxMemoView" || c == u"TfrxSysMemoView")
            memo(band, o, linhas);
        else if (c == u"TfrxLineView")
            linha(band, o);
        else if (c == u"TfrxShapeView")
            forma(band, o);
        else if (c == u"TfrxPictureView")
            figura(band, o, linhas);
        else if (c == u"TfrxBarcode2DView")
            qrCode(band, o, linhas);
        else if (c == u"TfrxBarCodeView")
            codigoDeBarras(band, o, linhas);
        else if (c == u"TfrxCheckBoxView")
            caixaDeMarcar(band, o, linhas);
        else
            naoImprime(o, u"o objeto"_s);
    }

    TAmbienteFR ambiente(const TObjetoFR &o, const QHash<QString, int> &linhas) const
    {
        TAmbienteFR a;
        a.DataSet = m_opcoes.DataSet;
        a.Linhas = linhas;
        a.Linha = linhas.value(QString(), 0) + 1;
        a.Objeto = o.Nome;
        return a;
    }

    // The text a memo (or a barcode) shows: its text with the expressions
    // filled, or the field it is bound to.
    QString textoDe(const TObjetoFR &o, const QString &propriedade) const
    {
        QString t = o.Texto(propriedade);
        // A field counts only when the text is empty. Dataset Notas with field Valor becomes
        // [Notas."Valor"], which the caller then fills like typed text.
        if (t.isEmpty() && o.Tem(u"DataField"_s)) {
            const QString ds = conjuntoDe(o);
            t = u"[%1.\"%2\"]"_s.arg(ds, o.Texto(u"DataField"_s));
        }
        return t;
    }

    // Draws the frame at the object's full size and the text inside it, then sets the text either
    // at once or through a callback if it depends on page numbers.
    void memo(Band &band, const TObjetoFR &o, const QHash<QString, int> &linhas)
    {
        const QRectF r = o.Retangulo();
        const QString estica = o.Texto(u"StretchMode"_s);
        const bool cresce = estica == u"smActualHeight" || estica == u"smActualHeightText";
        moldura(band, o, r, cresce || estica == u"smMaxHeight");
        const double gx = o.Numero(u"GapX"_s, 2), gy = o.Numero(u"GapY"_s, 1);
        // The gaps shrink the text area on both sides: with the defaults 2 and 1, a 100 x 20
        // object leaves 96 x 18 for text.
        const QRectF caixa = r.adjusted(gx, gy, -gx, -gy);
        // Only the two actual-height modes let the text grow. With smMaxHeight the frame follows
        // the band while the text keeps its own box.
        vx::report::Label &l = cresce ? band.addMemo(caixa) : band.addLabel(caixa);
        l.setName(o.Nome);
        l.setFont(fonte(o, m_heranca)).setAlignment(alinhamento(o));
        l.setWordWrap(o.Logico(u"WordWrap"_s, true));
        l.setColor(cor(propriedadeDaFonte(o, m_heranca, u"Font.Color"_s), Qt::black));
        if (o.Logico(u"AutoWidth"_s, false))
            l.setAutoSize(true);
        const int giro = int(o.Numero(u"Rotation"_s));
        // Only quarter turns are passed on; at other angles the text stays level.
        if (giro == 90 || giro == 270)
            l.setRotation(giro);

        // Tags are removed before expressions are filled, so anything that looks like a tag inside
        // a field's value is kept.
        const QString bruto = semMarcas(o, textoDe(o, u"Text"_s));
        if (!o.Logico(u"AllowExpressions"_s, true)) {
            l.setText(linhasDaPagina(bruto));
            return;
        }
        TFormatoFR formato;
        formato.Tipo = o.Texto(u"DisplayFormat.Kind"_s);
        formato.Formato = o.Texto(u"DisplayFormat.FormatStr"_s);
        formato.OcultarZeros = o.Logico(u"HideZeros"_s, false);
        const QString delimitadores = o.Texto(u"ExpressionDelimiters"_s, u"[,]"_s);
        const TAmbienteFR a = ambiente(o, linhas);
        // Filled now, so that a wrong expression is the user's message
        // before anything is laid out.
        const QString agora = linhasDaPagina(PreencherTextoFR(bruto, delimitadores, formato, a));
        if (!UsaPaginasFR(bruto)) {
            l.setText(agora);
            return;
        }
        // Asks montar for the second pass.
        m_usaPaginas = true;
        // Copied into locals so that the callback holds the shared counters and this report's
        // index by value, and not the member that changes from page to page.
        const std::shared_ptr<Numeracao> numeracao = m_numeracao;
        const int indice = m_indiceDoRelatorio;
        l.setText([=](const vx::report::Context &ctx) {
            TAmbienteFR p = a;
            // In a job of 2 and 3 pages, the second report adds 2 to its own page number and shows
            // 5 as the total. The size check covers the first pass, when no offsets exist yet.
            p.Pagina = ctx.page() + (indice < numeracao->inicio.size() ? numeracao->inicio[indice] : 0);
            p.TotalPaginas = numeracao->total > 0 ? numeracao->total : ctx.pageCount();
            return linhasDaPagina(PreencherTextoFR(bruto, delimitadores, formato, p));
        });
    }

    // The pair is replaced first. Done the other way round, each carriage return and line feed
    // pair would become two line breaks.
    static QString linhasDaPagina(QString t) { return t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n'); }

    // Memos that allow tags print their text without them (<b>, <i>, <font …>).
    static QString semMarcas(const TObjetoFR &o, QString t)
    {
        if (!o.Logico(u"AllowHTMLTags"_s, false))
            return t;
        // The word boundary keeps the short names from matching the start of longer ones: a b tag
        // is removed, a br tag stays. Only the tags go, and the text between them is kept.
        static const QRegularExpression marca(u"</?(b|i|u|s|sub|sup|font)\\b[^>]*>"_s,
                                              QRegularExpression::CaseInsensitiveOption);
        return t.remove(marca);
    }

    // The sides of an object's frame, and its fill behind it.
    void moldura(Band &band, const TObjetoFR &o, const QRectF &r, bool acompanhaFaixa)
    {
        const QColor fundo = cor(o.Texto(u"Fill.BackColor"_s, o.Texto(u"Color"_s)));
        const QString tipo = o.Texto(u"Frame.Typ"_s);
        const double largura = o.Numero(u"Frame.Width"_s, 1) * kMmPorPixel;
        const QColor corDoTraco = cor(o.Texto(u"Frame.Color"_s), Qt::black);
        const Qt::PenStyle estilo = estiloDoTraco(o.Texto(u"Frame.Style"_s));
        // All four sides together are the bits 1 + 2 + 4 + 8 = 15, or the four names listed in the
        // text form.
        const bool todos = temNoConjunto(tipo, 1, u"ftLeft") && temNoConjunto(tipo, 2, u"ftRight")
                           && temNoConjunto(tipo, 4, u"ftTop") && temNoConjunto(tipo, 8, u"ftBottom");
        // A box is used for a fill or for a full solid frame. A fill with a partial or dashed
        // frame gets a box without border, and the sides are then drawn over it as lines.
        if (fundo.isValid() || (todos && estilo == Qt::SolidLine)) {
            vx::report::Box &b = band.addBox(r);
            b.setBorderMm(todos && estilo == Qt::SolidLine ? largura : 0).setBorderColor(corDoTraco);
            if (fundo.isValid())
                b.setFill(fundo);
            b.setStretchToBand(acompanhaFaixa);
            b.setName(o.Nome);
            // The box has already drawn all four sides, so going on would draw them again.
            if (todos && estilo == Qt::SolidLine)
                return;
        }
        const struct
        {
            int bit;
            const char16_t *nome;
            QPointF a, b;
            bool vertical;
        } lados[] = {{1, u"ftLeft", r.topLeft(), r.bottomLeft(), true},
                     {2, u"ftRight", r.topRight(), r.bottomRight(), true},
                     {4, u"ftTop", r.topLeft(), r.topRight(), false},
                     {8, u"ftBottom", r.bottomLeft(), r.bottomRight(), false}};
        for (const auto &lado : lados) {
            if (tipo.isEmpty() || !temNoConjunto(tipo, lado.bit, QStringView(lado.nome)))
                continue;
            vx::report::Line &l = band.addLine(lado.a, lado.b, largura);
            l.setColor(corDoTraco).setStyle(estilo);
            l.setName(o.Nome);
            // Only the left and right sides lengthen with the band.
            if (lado.vertical)
                l.setStretchToBand(acompanhaFaixa);
        }
    }

    void linha(Band &band, const TObjetoFR &o)
    {
        const QRectF r = o.Retangulo();
        // The line runs between opposite corners of its rectangle, so zero height gives a
        // horizontal line and zero width a vertical one.
        vx::report::Line &l = band.addLine(r.topLeft(), r.bottomRight(), o.Numero(u"Frame.Width"_s, 1) * kMmPorPixel);
        l.setColor(cor(o.Texto(u"Frame.Color"_s), Qt::black)).setStyle(estiloDoTraco(o.Texto(u"Frame.Style"_s)));
        l.setName(o.Nome);
        // Only a vertical line follows the band's height; stretching a slanted one would change
        // its angle.
        if (o.Texto(u"StretchMode"_s) == u"smMaxHeight" && r.width() == 0)
            l.setStretchToBand(true);
    }

    // Rectangles and diagonals use the report's own boxes and lines. Ellipse, triangle and diamond
    // are drawn as SVG pictures.
    void forma(Band &band, const TObjetoFR &o)
    {
        const QString f = o.Texto(u"Shape"_s, u"skRectangle"_s);
        const QRectF r = o.Retangulo();
        const double traco = o.Numero(u"Frame.Width"_s, 1);
        const QColor corDoTraco = cor(o.Texto(u"Frame.Color"_s), Qt::black);
        const QColor fundo = cor(o.Texto(u"Fill.BackColor"_s, o.Texto(u"Color"_s)));
        if (f == u"skRectangle" || f == u"skRoundRectangle") {
            vx::report::Box &b = band.addBox(r);
            b.setBorderMm(traco * kMmPorPixel).setBorderColor(corDoTraco);
            if (fundo.isValid())
                b.setFill(fundo);
            // The radius is Curve times two pixels: the default 2 gives 4 pixels, about 1.06 mm.
            if (f == u"skRoundRectangle")
                b.setRadiusMm(o.Numero(u"Curve"_s, 2) * 2 * kMmPorPixel);
            b.setName(o.Nome);
            if (o.Texto(u"StretchMode"_s) == u"smMaxHeight")
                b.setStretchToBand(true);
            return;
        }
        if (f == u"skDiagonal1" || f == u"skDiagonal2") {
            // The first diagonal rises from bottom left to top right, the second falls from top
            // left to bottom right.
            const bool primeira = f == u"skDiagonal1";
            band.addLine(primeira ? r.bottomLeft() : r.topLeft(), primeira ? r.topRight() : r.bottomRight(),
                         traco * kMmPorPixel)
                .setColor(corDoTraco)
                .setName(o.Nome);
            return;
        }
        // The other shapes as a drawing of the object's own size.
        const double w = r.width(), h = r.height(), m = traco / 2;
        QString figura;
        if (f == u"skEllipse")
            figura = u"<ellipse cx='%1' cy='%2' rx='%3' ry='%4'"_s.arg(w / 2).arg(h / 2).arg(w / 2 - m).arg(h / 2 - m);
        else if (f == u"skTriangle")
            figura = u"<polygon points='%1,%2 %3,%4 %5,%4'"_s.arg(w / 2).arg(m).arg(w - m).arg(h - m).arg(m);
        else if (f == u"skDiamond")
            figura = u"<polygon points='%1,%2 %3,%4 %1,%5 %2,%4'"_s.arg(w / 2).arg(m).arg(w - m).arg(h / 2).arg(h - m);
        else
            naoImprime(o, u"a forma \"%1\" do objeto"_s.arg(f));
        const QString svg = u"<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' viewBox='0 0 %1 %2'>"
                            u"%3 fill='%4' stroke='%5' stroke-width='%6'/></svg>"_s.arg(w)
                                .arg(h)
                                .arg(figura, fundo.isValid() ? fundo.name() : u"none"_s, corDoTraco.name())
                                .arg(traco);
        band.addPicture(r, svg.toUtf8()).setName(o.Nome);
    }

    void caixaDeMarcar(Band &band, const TObjetoFR &o, const QHash<QString, int> &linhas)
    {
        const QRectF r = o.Retangulo();
        moldura(band, o, r, false);
        bool marcada = o.Logico(u"Checked"_s, false);
        const QString expressao = o.Texto(u"Expression"_s);
        // An expression wins over a bound field, and either wins over the fixed Checked value.
        if (!expressao.isEmpty() || o.Tem(u"DataField"_s)) {
            const QVariant v = AvaliarExpressaoFR(
                !expressao.isEmpty()
                    ? expressao
                    : u"%1.\"%2\""_s.arg(conjuntoDe(o), o.Texto(u"DataField"_s)),
                ambiente(o, linhas));
            if (v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::Double) {
                marcada = v.typeId() == QMetaType::Bool ? v.toBool() : v.toDouble() != 0;
            } else {
                // The datasets' yes/no fields hold "S"/"N" or "1"/"0".
                const QString t = v.toString().trimmed();
                // Other text, including empty text from a null field, leaves the box unticked.
                marcada = t.compare(u"True"_s, Qt::CaseInsensitive) == 0 || t == u"1"
                          || t.compare(u"S"_s, Qt::CaseInsensitive) == 0;
            }
        }
        if (!marcada)
            return;
        // The cross is inset by a fifth on each side: in a 15 x 15 box it runs from 3 to 12.
        const QRectF x = r.adjusted(r.width() / 5, r.height() / 5, -r.width() / 5, -r.height() / 5);
        const QColor c = cor(o.Texto(u"CheckColor"_s), Qt::black);
        band.addLine(x.topLeft(), x.bottomRight(), 0.4).setColor(c).setName(o.Nome);
        band.addLine(x.bottomLeft(), x.topRight(), 0.4).setColor(c);
    }

    // Tries the bound field, then the linked file, then the picture stored in the template, and
    // stops at the first that loads. If none does, the image control stays empty and no error is
    // raised.
    void figura(Band &band, const TObjetoFR &o, const QHash<QString, int> &linhas)
    {
        const bool estica = o.Logico(u"Stretched"_s, true);
        const bool proporcao = o.Logico(u"KeepAspectRatio"_s, true);
        const vx::report::ImageMode modo =
            !estica ? vx::report::ImageMode::Centre
                    : (proporcao ? vx::report::ImageMode::Fit : vx::report::ImageMode::Stretch);
        vx::report::ImageControl &img = band.addImage(o.Retangulo(), modo);
        img.setName(o.Nome);
        const TAmbienteFR a = ambiente(o, linhas);
        if (o.Tem(u"DataField"_s)) {
            const QVariant v = AvaliarExpressaoFR(
                u"%1.\"%2\""_s.arg(conjuntoDe(o), o.Texto(u"DataField"_s)), a);
            // Binary fields are loaded as they are; other types go in as their text in UTF-8. A
            // null or unreadable value falls through to the next source.
            if (!v.isNull() && img.loadData(v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                                   : v.toString().toUtf8()))
                return;
        }
        if (o.Tem(u"FileLink"_s)) {
            const QString arquivo = PreencherTextoFR(o.Texto(u"FileLink"_s), u"[,]"_s, {}, a).trimmed();
            if (!arquivo.isEmpty() && img.load(arquivo))
                return;
        }
        if (o.Tem(u"Picture.PropData"_s))
            img.loadData(imagemDoModelo(deHexa(o.Texto(u"Picture.PropData"_s))));
    }

    // Expression is evaluated whole, without brackets; otherwise Text or the bound field is filled
    // like a memo's text, with no display format.
    QString dadoDoCodigo(const TObjetoFR &o, const QHash<QString, int> &linhas) const
    {
        const TAmbienteFR a = ambiente(o, linhas);
        if (o.Tem(u"Expression"_s) && !o.Texto(u"Expression"_s).isEmpty())
            return TextoDoValorFR(AvaliarExpressaoFR(o.Texto(u"Expression"_s), a), {});
        return PreencherTextoFR(textoDe(o, u"Text"_s), u"[,]"_s, {}, a);
    }

    void qrCode(Band &band, const TObjetoFR &o, const QHash<QString, int> &linhas)
    {
        // The type only has to contain QR in either case. Other 2D codes, and an empty type, raise
        // the error before anything is added to the band.
        if (!o.Texto(u"BarType"_s).contains(u"QR"_s, Qt::CaseInsensitive))
            naoImprime(o, u"o código \"%1\" do objeto"_s.arg(o.Texto(u"BarType"_s)));
        band.addQrCode(o.Retangulo(), dadoDoCodigo(o, linhas)).setQuietZone(int(o.Numero(u"QuietZone"_s, 1)))
            .setName(o.Nome);
    }

    void codigoDeBarras(Band &band, const TObjetoFR &o, const QHash<QString, int> &linhas)
    {
        using vx::barcode::Symbology;
        const QString tipo = o.Texto(u"BarType"_s);
        Symbology s = Symbology::Code128;
        // A prefix match, so variants of Code 128 with a suffix are accepted as well. The other
        // types must match in full.
        if (tipo.startsWith(u"bcCode128"))
            s = Symbology::Code128;
        else if (tipo == u"bcCode_2_5_interleaved")
            s = Symbology::Interleaved2of5;
        else if (tipo == u"bcCodeEAN13")
            s = Symbology::Ean13;
        else if (tipo == u"bcCodeEAN8")
            s = Symbology::Ean8;
        else
            naoImprime(o, u"o código \"%1\" do objeto"_s.arg(tipo));
        band.addBarcode(o.Retangulo(), s, dadoDoCodigo(o, linhas))
            .setShowText(o.Logico(u"ShowText"_s, true), fonte(o, m_heranca))
            .setName(o.Nome);
    }

    // Ends the job instead of leaving a gap in the printout. Because it never returns, callers may
    // rely on the code after it seeing only supported cases.
    [[noreturn]] static void naoImprime(const TObjetoFR &o, const QString &oque)
    {
        throw vx::Error(u"O modelo de impressão usa %1 %2 (%3), que este programa não imprime."_s.arg(
            oque, o.Nome.isEmpty() ? u"sem nome"_s : o.Nome, o.Classe));
    }

    // Both are references, so the template and the options must outlive this object.
    // MontarModeloFR ensures this by using it within a single call.
    const TModeloFR &m_modelo;
    const TOpcoesMontagemFR &m_opcoes;
    // Where fonts are inherited from at this moment: relatorio sets the page, and banda swaps in
    // each band and restores the previous state.
    Heranca m_heranca;
    std::shared_ptr<Numeracao> m_numeracao;
    // Refilled by each pass; montar reads it only between the two.
    QList<int> m_paginasPorRelatorio;
    int m_indiceDoRelatorio = 0;
    bool m_usaPaginas = false;
    // Counts how deep banda is in a chain of children, and returns to 0 when the chain ends.
    int m_profundidade = 0;
};

} // namespace

vx::report::Document MontarModeloFR(const TModeloFR &modelo, const TOpcoesMontagemFR &opcoes)
{
    return Montagem(modelo, opcoes).montar();
}

} // namespace vx::nfse::fr
