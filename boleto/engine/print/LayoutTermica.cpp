/*
 * Builds the boleto for a thermal roll, with a stub on the left and the compensation form on the
 * right of a dotted line, all in one band per title. montarLayoutTermica makes the page and the
 * band, then has canhoto and ficha draw on the same grid, each in its own range of x. Both go down
 * the band with a running y, so a change in one row's height moves the rows after it. Unlike the
 * A4 layouts, the form is drawn here directly and does not go through desenharFicha.
 */
#include "boleto/engine/print/LayoutComum_p.h"

namespace vx::boleto {

namespace {

constexpr double XS = 3; // the stub
// The stub ends at 46, which leaves 4 mm before the form for the dividing line.
constexpr double WS = 43;
constexpr double XF = 50; // the compensation form
// The form ends at 50 + 217 = 267, inside the page width of 270.
constexpr double WF = 217;
// Right-hand column of the form; the left part keeps 217 - 45 = 172.
constexpr double D = 45;
constexpr double H = 6; // one row of cells

// Shortcut for the common cell, with the row height H and the 6.5 text size fixed. Cells that need
// another height or size call the grid's celula directly.
void celula(GradeDoBoleto &g, double x, double y, double w, const QString &legenda, const QString &nome,
            TextoDoCampo valor, Qt::Alignment a = Qt::AlignLeft, bool negrito = false)
{
    g.celula(x, y, w, H, legenda, nome, std::move(valor), a, negrito, 6.5);
}

// The stub repeats the form's texts for the same title.
void canhoto(GradeDoBoleto &g, const ExecucaoDeImpressao &e)
{
    // Goes straight to the band, with g.r turning the grid's measures into the image's rectangle.
    // The bank logo is the same for the whole run, so it is set once and needs no event.
    g.banda().addImage(g.r(XS, 0, WS, 7)).setImage(e.logo()).setName(u"lTerImgBanco2"_s);
    double y = 7.5;
    celula(g, XS, y, WS, u"Parcela"_s, u"lTertxtParcela"_s, [](const C &c) { return c.Parcela(); });
    // Lies over the Parcela cell, 10 mm from its left edge, and ends 5.4 mm down, within the 6 mm
    // row. The instalment number has only those 10 mm before it meets the total.
    g.texto(
        XS + 10, y + 2.8, 20, 2.6, u"lTertxtTotPar"_s, [](const C &c) { return c.TotalParcelas(); }, 6.5);
    y += H;
    celula(
        g, XS, y, WS, u"Vencimento"_s, u"lTertxtDataVencimento2"_s, [](const C &c) { return c.Vencimento(); },
        Qt::AlignRight, true);
    y += H;
    celula(
        g, XS, y, WS, u"Ag./Cód. Ben."_s, u"lTertxtCodCedente2"_s, [](const C &c) { return c.CodigoCedente(); },
        Qt::AlignRight);
    y += H;
    // The currency is a fixed text on the stub, while the form asks the title's fields through
    // Especie().
    celula(g, XS, y, 10, u"Esp."_s, {}, [](const C &) { return u"R$"_s; });
    celula(
        g, XS + 10, y, WS - 10, u"(=)Valor do Doc."_s, u"ltertxtValorDocumento2"_s,
        [](const C &c) { return c.Valor(); }, Qt::AlignRight, true);
    y += H;
    celula(g, XS, y, WS / 2, u"(-)Desc./Abat."_s, {}, {});
    celula(g, XS + WS / 2, y, WS / 2, u"(+)Mora/Multa"_s, {}, {});
    y += H;
    celula(g, XS, y, WS, u"(=)Valor Cobrado"_s, {}, {});
    y += H;
    celula(g, XS, y, WS, u"Núm. Doc."_s, u"lTertxtNumeroDocumento2"_s,
           [](const C &c) { return c.titulo().NumeroDocumento; });
    y += H;
    celula(
        g, XS, y, WS, u"Nosso Núm."_s, u"lTertxtNossoNumero2"_s, [](const C &c) { return c.NossoNumero(); },
        Qt::AlignRight);
    // The framed rows end at 55.5; the small loose texts start 0.3 below and have to end before
    // the footer at 73.6.
    y += H + 0.3;
    g.texto(
        XS, y, WS, 2.6, u"lTertxtNomePagador2"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; }, 5.5);
    g.texto(
        XS, y + 2.5, WS, 2.6, u"lTertxtCpfCnpjPagador2"_s, [](const C &c) { return c.DocumentoPagador(); }, 5.5);
    // The two line breaks leave an empty line between the beneficiary and the address. The box
    // ends at 11.9 below y, just above the bank's guidance at 12.
    g.texto(
        XS, y + 5.3, WS, 6.6, u"lTerMemoCedente"_s,
        [](const C &c) { return c.LinhaCedente() + u"\n\n"_s + c.EnderecoCedenteCorrido(); }, 4.5, Qt::AlignHCenter,
        true);
    g.texto(
        XS, y + 12, WS, 3, u"lTertxtOrientacoesBanco"_s, [](const C &c) { return juntar(c.Orientacoes()); }, 5,
        Qt::AlignHCenter, true);
    g.fixo(XS, 73.6, WS / 2, 3, u"Recibo do Pagador"_s, 5.5, Qt::AlignLeft, true);
    g.fixo(XS + WS / 2, 73.6, WS / 2, 3, u"Autenticar no Verso"_s, 5.5, Qt::AlignRight);
}

// Draws the form, with y going 8, 14, 21.5, 27.5, 33.5, 50.5 and 60.1. The barcode takes the
// height left at the end, so any row made taller above makes the bars shorter.
void ficha(GradeDoBoleto &g, const ExecucaoDeImpressao &e)
{
    const double wl = WF - D;
    g.cabecalho(XF, -1.5, WF, e.logo(), u"lTerImgBanco"_s, u"lTertxtNumeroBanco"_s);
    g.texto(
        XF + 61, 1.5, WF - 61, 6, u"lTertxtLinhaDigitavel"_s, [](const C &c) { return c.LinhaDigitavel(); }, 12,
        Qt::AlignRight, true);
    double y = 8;
    celula(g, XF, y, wl, u"Local de Pagamento"_s, u"lTerlblLocalPagto"_s,
           [](const C &c) { return c.titulo().LocalPagamento; });
    celula(
        g, XF + wl, y, D, u"Vencimento"_s, u"lTertxtDataVencimento"_s, [](const C &c) { return c.Vencimento(); },
        Qt::AlignRight, true);
    y += H;
    // Taller than H so that the address fits inside the same frame, from 4.9 to 7.5 mm below y.
    // The cell to its right has the same height to keep the row even.
    g.celula(
        XF, y, wl, 7.5, u"Beneficiário"_s, u"lTertxtNomeCedente"_s, [](const C &c) { return c.LinhaCedente(); },
        Qt::AlignLeft, false, 6.5);
    g.texto(
        XF + 0.8, y + 4.9, wl - 1.6, 2.6, u"lTertxtEndCedente"_s, [](const C &c) { return c.EnderecoCedenteCorrido(); },
        5.5);
    g.celula(
        XF + wl, y, D, 7.5, u"Ag./Cód. Ben."_s, u"lTertxtCodCedente"_s, [](const C &c) { return c.CodigoCedente(); },
        Qt::AlignRight, false, 6.5);
    y += 7.5;
    // The first four widths add up to 134 and the last takes the other 38, so the row ends where
    // the right-hand column begins.
    linhaDeCelulas(
        g, XF, y, H,
        {
            {32,
             {u"Data do Documento"_s, u"lTertxtDataDocumento"_s,
              [](const C &c) { return C::Data(c.titulo().DataDocumento); }}},
            {42,
             {u"Número do Documento"_s, u"lTertxtNumeroDocumento"_s,
              [](const C &c) { return c.titulo().NumeroDocumento; }}},
            {30, {u"Espécie Doc."_s, u"lTertxtEspecieDoc"_s, [](const C &c) { return c.titulo().EspecieDoc; }}},
            {30, {u"Aceite"_s, u"lTertxtAceite"_s, [](const C &c) { return c.Aceite(); }}},
            {wl - 134,
             {u"Data do Processamento"_s, u"lTertxtDataProcessamento"_s,
              [](const C &c) { return c.DataProcessamento(); }}},
        },
        6.5);
    celula(
        g, XF + wl, y, D, u"Nosso Núm."_s, u"lTertxtNossoNumero"_s, [](const C &c) { return c.NossoNumero(); },
        Qt::AlignRight);
    y += H;
    // Same widths as the row above, so the vertical lines meet. Quantidade prints a single space;
    // Valor has neither name nor value.
    linhaDeCelulas(g, XF, y, H,
                   {
                       {32, {u"Uso do Banco"_s, u"lTertxtUsoBanco"_s, [](const C &c) { return c.titulo().UsoBanco; }}},
                       {42, {u"Carteira"_s, u"lTertxtCarteira"_s, [](const C &c) { return c.Carteira(); }}},
                       {30, {u"Moeda"_s, u"lTertxtEspecie"_s, [](const C &c) { return c.Especie(); }}},
                       {30, {u"Quantidade"_s, u"lTertxtQuantidade"_s, [](const C &) { return u" "_s; }}},
                       {wl - 134, {u"Valor"_s, {}, {}}},
                   },
                   6.5);
    celula(
        g, XF + wl, y, D, u"( = ) Valor do Documento"_s, u"ltertxtValorDocumento"_s,
        [](const C &c) { return c.Valor(); }, Qt::AlignRight, true);
    y += H;
    // The order here is the order on paper, and the number of captions sets the height of the
    // instructions box. A sixth would add 3.4 mm to the block and take the same from the barcode,
    // from 15.6 down to 12.2.
    const QStringList direita{u"( - ) Desconto / Abatimento"_s, u"( - ) Outras Deducoes"_s,
                              u"( + ) Mora / Multa / Juros"_s, u"( + ) Outros Acrescimos"_s, u"( = ) Valor Cobrado"_s};
    const double hd = 3.4;
    g.celula(
        XF, y, wl, hd * direita.size(), u"Instruções (Texto de responsabilidade do beneficiário.)"_s,
        u"lTertxtInstrucoes"_s, [](const C &c) { return juntar(c.Instrucoes()); }, Qt::AlignLeft, false, 6);
    // Only frames and captions; no values are bound to these amounts.
    for (int i = 0; i < direita.size(); ++i) {
        g.moldura(XF + wl, y + i * hd, D, hd);
        g.fixo(XF + wl + 0.8, y + i * hd + 0.3, D - 1.6, 2.6, direita[i], 5.5);
    }
    y += hd * direita.size();
    // The payer's box is 9.6 mm high, matched on the right by two boxes of 4.8 for the document
    // and the write-off code.
    g.moldura(XF, y, wl, 9.6);
    g.fixo(XF + 0.8, y + 0.2, 20, 2.4, u"Pagador"_s, 5.5);
    g.texto(
        XF + 12, y + 0.1, wl - 13, 2.8, u"lTertxtNomePagador"_s,
        [](const C &c) { return c.titulo().sacado.NomeSacado; }, 6.5, Qt::AlignLeft, true);
    g.texto(
        XF + 12, y + 3.2, wl - 13, 2.8, u"lTertxtEndPagador"_s, [](const C &c) { return c.EnderecoPagador(); }, 6);
    g.fixo(XF + 0.8, y + 6.5, 20, 2.4, u"Beneficiário Final:"_s, 5.5);
    g.texto(
        XF + 20, y + 6.3, wl - 21, 2.8, u"lTertxtNomeSacado"_s, [](const C &c) { return c.LinhaAvalista(); }, 6);
    g.celula(
        XF + wl, y, D, 4.8, u"CPF / CNPJ"_s, u"lTertxtCpfCnpjPagador"_s,
        [](const C &c) { return c.DocumentoPagador(); }, Qt::AlignLeft, false, 6);
    g.moldura(XF + wl, y + 4.8, D, 4.8);
    g.fixo(XF + wl + 0.8, y + 5.1, D - 1.6, 2.6, u"Código de Baixa"_s, 5.5);
    y += 9.6;
    g.fixo(XF + WF - 70, y + 0.2, 70, 2.6, u"Autent.Mecânica - Ficha de Compensação"_s, 5.5, Qt::AlignRight);
    // The roll is wide enough for a longer barcode than the A4 forms'.
    g.codigoDeBarras(XF + 1, y + 0.8, 76.5 - y - 0.8, u"lTertxtCodBarras"_s, 169.6);
}

} // namespace

std::unique_ptr<vx::report::Report> montarLayoutTermica(const ExecucaoDeImpressao &e)
{
    // The boleto runs across the 80 mm roll: a page 270 mm wide and 80 mm high.
    auto r = e.novoRelatorio(vx::report::PageSetup::custom(QSizeF(270, 80)));
    e.ajustarMargens(*r);
    const double k = e.escala();
    // The band needs 77 of the page's 80 mm at scale 1, so margins and scale have little room to
    // grow before it no longer fits.
    Band &b = r->addBand(BandKind::Detail, u"RLBand7"_s, 77.0 * k);
    // Each title gets its own page, that is, its own length of the roll.
    b.setNewPageBefore(true);
    GradeDoBoleto g(b, e.camposDaLinha(), k);
    canhoto(g, e);
    // Drawn at x = 48, halfway between the stub's end at 46 and the form's start at 50, over the
    // full height of the band.
    g.linha(XS + WS + 2, 0, XS + WS + 2, 77, Qt::DotLine);
    ficha(g, e);
    // A narrow box, 2.5 mm wide and 60 high, in the strip left of the stub: it ends at 2.8 and the
    // stub begins at 3. The text is turned 90 degrees to run along the height. The capture refers
    // to the BoletoFCClass, which must still exist at printing.
    g.texto(
         0.3, 2, 2.5, 60, u"txtSwHouse80mm"_s, [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 4.5)
        .setRotation(90);
    return r;
}

} // namespace vx::boleto
