/*
 * Lays out the consultation's printouts from data the caller has already gathered; nothing here
 * reads the database. Relatorio turns a description of columns, rows and lines into a banded
 * report whose callbacks run later, when its pages are printed. The two matrix documents are
 * instead returned as finished lists of text lines, control codes included, in the order they are
 * to be sent.
 */
#include "stock/inventory/ImpressosDaConsulta.h"

#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::stock::consulta {

using report::BandKind;

std::unique_ptr<report::Report> Relatorio(const RelatorioEmColunas &d)
{
    const QSizeF folha = d.carta ? QSizeF(215.9, 279.4) : QSizeF(210, 297);
    const QSizeF pagina = d.paisagem ? folha.transposed() : folha;
    auto r = std::make_unique<report::Report>(report::PageSetup::custom(pagina).setMargins(10, 10, 10, 10));
    r->info().title = d.titulo;
    // The page less the two 10 mm side margins: 190 mm on upright A4, 277 mm on its side.
    const double largura = pagina.width() - 20;
    QStringList campos;
    for (int i = 0; i < d.colunas.size(); ++i)
        campos << u"c%1"_s.arg(i);
    auto dados = std::make_shared<report::TableDataSource>(campos);
    for (const QStringList &l : d.linhas) {
        QVariantList v;
        // value() gives an empty text past the end, so a row shorter than the columns prints blank
        // cells and extra texts are ignored.
        for (int i = 0; i < d.colunas.size(); ++i)
            v << l.value(i);
        dados->addRow(v);
    }
    r->setDataSource(dados);

    // The logo, when there is one, takes a strip of its own above the title.
    auto logo = std::make_unique<report::ImageControl>(QRectF{0, 0, 40, 15});
    logo->setName(u"logotipo"_s);
    // An unreadable picture counts as no logo, so no empty strip is reserved for it.
    const bool comLogo = !d.logotipo.isEmpty() && logo->load(d.logotipo);
    const double topo = comLogo ? 16 : 0;
    const bool linhaDaPagina = !d.rotuloDaPrimeiraLinha.isEmpty();
    // Must count every line placed below, or the header overlaps the column titles. With a
    // subtitle, two filters and no logo it is 16 + 4.5 + 9 = 29.5 mm, and the issue line, starting
    // at 21.5, ends at 26.
    const double alturaDoCabecalho =
        topo + 16 + 4.5 * (d.subtitulo.isEmpty() ? 0 : 1) + 4.5 * (d.filtros.size() + (linhaDaPagina ? 1 : 0));
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, alturaDoCabecalho);
    if (comLogo)
        cab.add(std::move(logo));
    cab.addLabel({0, topo, largura, 7}, d.titulo).setFont(report::Arial(12, true)).setAlignment(Qt::AlignHCenter);
    double y = topo + 8;
    if (!d.subtitulo.isEmpty()) {
        cab.addLabel({0, y, largura, 4.5}, d.subtitulo).setFont(report::Arial(9, true)).setAlignment(Qt::AlignHCenter);
        y += 4.5;
    }
    for (const QString &f : d.filtros) {
        cab.addLabel({0, y, largura, 4.5}, f).setFont(report::Arial(8));
        y += 4.5;
    }
    if (linhaDaPagina) {
        // The page header is laid out with the row that opens the page as
        // the current one (none yet on the first page).
        cab.addLabel({0, y, largura, 4.5},
                     [rotulo = d.rotuloDaPrimeiraLinha, textos = d.daPrimeiraLinha](const report::Context &c) {
                         // The label and texts are captured by copy because this runs after
                         // Relatorio has returned, when `d` may be gone. The max() turns the "no
                         // row yet" of the first page into row 0.
                         return rotulo + textos.value(std::max(0, c.row()));
                     })
            .setFont(report::Arial(8));
        y += 4.5;
    }
    cab.addLabel({0, y, largura / 2, 4.5}, u"Emissão: "_s + d.emissao.toString(u"dd/MM/yyyy HH:mm"_s))
        .setFont(report::Arial(8));
    cab.addLabel({largura / 2, y, largura / 2, 4.5},
                 [rotulo = d.rotuloDaPagina](const report::Context &c) { return rotulo + QString::number(c.page()); })
        .setFont(report::Arial(8))
        .setAlignment(Qt::AlignRight);

    // The columns share the width in proportion to what each asks.
    double pedida = 0;
    for (const ColunaDoRelatorio &c : d.colunas)
        pedida += c.largura;
    // Asked widths of 20, 60 and 40 add up to 120; on 190 mm the scale is about 1.58 and they
    // become 31.7, 95 and 63.3. The test avoids a division by zero when there are no columns.
    const double escala = pedida > 0 ? largura / pedida : 1;
    report::Band &titulos = r->addBand(BandKind::ColumnHeader, u"colunas"_s, 6);
    report::Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    if (d.zebra) {
        report::Box &fundo = detalhe.add(std::make_unique<report::Box>(QRectF{0, 0, largura, 4.5}));
        fundo.setBorderMm(0);
        fundo.setName(u"fundo"_s);
        detalhe.addLine({0, 4.5}, {largura, 4.5}, 0.1);
        // Runs for each printed row and finds the box by its name, so the name set above must
        // match. With `primeiraListra` 1, row 0 gives 1 % 2 and takes the colour.
        detalhe.setBeforePrint([cor = *d.zebra, primeira = d.primeiraListra](report::BandEvent &e) {
            if (auto *b = e.band.control<report::Box>(u"fundo"_s))
                b->setFill((e.context.row() + primeira) % 2 == 0 ? QColor(Qt::white) : cor);
        });
    }
    double x = 0;
    for (int i = 0; i < d.colunas.size(); ++i) {
        const ColunaDoRelatorio &c = d.colunas.at(i);
        const double w = c.largura * escala;
        const Qt::Alignment a = c.aDireita ? Qt::AlignRight : Qt::AlignLeft;
        // Each text is 1 mm narrower than its column, which keeps a right-aligned figure off the
        // left-aligned text that follows.
        titulos.addLabel({x, 0.5, w - 1, 4.5}, c.titulo).setFont(report::Arial(7, true)).setAlignment(a);
        detalhe.addLabel({x, 0, w - 1, 4.5}, report::field(campos.at(i))).setFont(report::Arial(7)).setAlignment(a);
        x += w;
    }
    titulos.addLine({0, 5.5}, {largura, 5.5});

    const double assinatura = d.assinaturaNoResumo ? 4 : 0;
    // Two summary lines need 3 + 10 = 13 mm, or 17 with the signature, which then sits from 12 to
    // 16.
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 3 + 5 * d.resumo.size() + assinatura);
    resumo.addLine({0, 1}, {largura, 1});
    for (int i = 0; i < d.resumo.size(); ++i)
        resumo.addLabel({0, 2 + 5.0 * i, largura, 5}, d.resumo.at(i)).setFont(report::Arial(8, true));
    // Returning here skips the page footer, so the system's name appears just in the summary.
    if (d.assinaturaNoResumo) {
        resumo.addLabel({0, 2 + 5.0 * d.resumo.size(), 80, 4}, u"Sistema Vendrix"_s).setFont(report::Arial(6));
        return r;
    }
    report::Band &rodape = r->addBand(BandKind::PageFooter, u"rodape"_s, 6);
    rodape.addLabel({0, 1, 80, 5}, u"Sistema Vendrix..."_s).setFont(report::Arial(7));
    return r;
}

QStringList PosicaoMatricial(const QList<LinhaDaPosicao> &linhas, const QDate &hoje, const QString &peso,
                             const QString &compra, const QString &custo, const QString &venda)
{
    using namespace texto;
    constexpr int LinhasPorPagina = 51;
    const QString FF = QString(QChar(12));
    const QString regua = QString(120, u'-');
    QStringList r;
    int pagina = 0;
    // The inner loop advances `i`, and each page prints at least one row, so this ends. An empty
    // list prints no page heading, just the totals and the form feed.
    for (qsizetype i = 0; i < linhas.size();) {
        ++pagina;
        r << SO + u"POSICAO DE ESTOQUE"_s + DC2;
        r << SI + u"DATA "_s + hoje.toString(u"dd/MM/yyyy"_s) + QString(12, QChar(9)) + u"   PAGINA # "_s +
                 zeros(pagina, 4);
        r << regua;
        r << u"CODIGO       SALDO   UND  DESCRICAO"_s + QString(4, QChar(9)) +
                 u"   FABRICANTE            PESO KG  COMPRA   CUSTO   VENDA"_s;
        r << regua;
        for (int n = 0; n < LinhasPorPagina && i < linhas.size(); ++n, ++i) {
            const LinhaDaPosicao &l = linhas.at(i);
            r << aDireita(l.cditem, 8) + aEsquerda(l.saldo, 9) + u"  "_s + aDireita(l.undven, 4) +
                     aDireita(l.deitem.left(38), 40) + aDireita(l.mrcitem.left(18), 20) + aEsquerda(l.peso, 7) +
                     aEsquerda(l.compra, 7) + aEsquerda(l.custo, 7) + aEsquerda(l.venda, 7);
        }
        r << regua;
        // With 120 products the pages hold 51, 51 and 18; the first two end in a form feed here,
        // while the last waits for the totals line, which shares its page.
        if (i < linhas.size())
            r << FF;
    }
    r << u"PESO(KG) "_s + aDireita(peso, 12) + u"COMPRA R$ "_s + aDireita(compra, 12) + u"CUSTO R$ "_s +
             aDireita(custo, 12) + u"VENDA R$ "_s + aDireita(venda, 12);
    r << FF;
    return r;
}

QStringList LinhasDaSegundaVia(const SegundaViaDaTransferencia &t, const QDateTime &agora)
{
    using namespace texto;
    const QString agoraTexto = agora.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    // Built once and printed twice, on the document and on the receipt stub, so both carry the
    // same number, stores and moment.
    const QStringList cabecalho{SO + u"  *** *** RE-IMPRESSAO EM "_s + agoraTexto + u" *** *** "_s,
                                SO + u" TRANSFERENCIA DE ESTOQUE N* "_s + QString::number(t.codtransf),
                                SO + u"  DE: "_s + t.de, SO + u"PARA: "_s + t.para};
    const QString assinaturas = u"  _____________________________                _________________________"_s;
    const QString nomes = u"        ASS: REMETENTE                              ASS: DESTINATARIO   "_s;
    QStringList r;
    r << cabecalho.at(0) << cabecalho.at(1) << QString() << cabecalho.at(2) << cabecalho.at(3) << DC2
      << DC2 + u"EMISSAO: "_s + agoraTexto << QString();
    // A blank remark takes no line at all, which makes the document one line shorter.
    if (!t.observacao.trimmed().isEmpty())
        r << u"OBS: "_s + t.observacao;
    r << SI + QString(104, u'-');
    r << u"CODIGO  DESCRICAO"_s + QString(41, u' ') + TAB + u"      UND     QTDE    VALOR   "_s + TAB + u" TOTAL"_s;
    r << QString(108, u'-');
    Currency geral;
    for (const ItemDaSegundaVia &i : t.itens) {
        // The grand total adds these products themselves, not the texts printed: 3 at 2.50 and 2
        // at 4.00 give 7.50 + 8.00 = 15.50.
        const Currency total = i.qtde * i.preco;
        geral += total;
        r << zeros(i.cditem, 6) + u"  "_s + aDireita(i.deitem, 60) + u" "_s + aDireita(i.undven, 4) +
                 aEsquerda(quantidade(i.qtde, 2), 6) + aEsquerda(dinheiro(i.preco), 9) +
                 aEsquerda(dinheiro(total), 9);
    }
    r << QString(103, u'-');
    r << QString(84, u' ') + u"TOTAL GERAL "_s + dinheiro(geral);
    for (int k = 0; k < 4; ++k)
        r << QString();
    r << assinaturas << nomes;
    for (int k = 0; k < 5; ++k)
        r << QString();
    r << QString(93, u'-') << QString();
    // The stub repeats the heading and signatures without the items or the total.
    r << cabecalho.at(0) << cabecalho.at(1) << cabecalho.at(2) << cabecalho.at(3) << DC2 + u"EMISSAO: "_s + agoraTexto
      << QString() << QString() << assinaturas << nomes;
    // The document ends in blank lines rather than a form feed, so its length varies with the
    // number of items.
    for (int k = 0; k < 6; ++k)
        r << QString();
    return r;
}

} // namespace vx::stock::consulta
