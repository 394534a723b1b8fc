/*
 * Draws one boleto on an A5 landscape page, the payer's receipt above and the compensation form
 * below, with a cut line between them. montarLayoutCarneA5 creates the report and a single detail
 * band, then passes one grid first to recibo and afterwards to desenharFicha, together with the
 * description built by ficha. The halves are tied only by fixed heights: the receipt has to end
 * above the cut at 48, and the form starts at 50. Values are read through callbacks that receive
 * the title's fields.
 */
#include "boleto/engine/print/LayoutComum_p.h"

namespace vx::boleto {

namespace {

// Both halves run from 5 to 205. D is the width of the receipt's right-hand boxes.
constexpr double X = 5;
constexpr double W = 200;
constexpr double D = 45;

// The rows start at y = 10, 19 and 28, and the closing texts at 35.5. The last text ends at 43,
// which leaves 5 mm before the cut line; any row added here has to fit in that gap.
void recibo(GradeDoBoleto &g, const ExecucaoDeImpressao &e)
{
    g.cabecalho(X, 0, W, e.logo(), u"logoBanco1CA5"_s, u"txtNumBanco1CA5"_s);
    g.texto(
        X + 61, 3, W - 61, 6, u"linhaDigitavel1CA5"_s, [](const C &c) { return c.LinhaDigitavel(); }, 11,
        Qt::AlignRight, true);
    // Two boxes of 45 leave 200 - 90 = 110 for the payer, so the row splits at 115 and 160 and
    // ends at 205.
    const double wl = W - 2 * D;
    double y = 10;
    g.celula(
        X, y, wl, 9, u"Pagador:"_s, u"txtNomePagador1CA5"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; },
        Qt::AlignLeft, true, 7.5);
    // Drawn inside the payer's 9 mm box: it starts 5.8 below the top and is 3.2 high, so it ends
    // exactly on the bottom edge. A lower box would cut through it.
    g.texto(
        X + 0.8, y + 5.8, wl - 1.6, 3.2, u"txtEnderecoPagador1CA5"_s, [](const C &c) { return c.EnderecoPagador(); },
        6.5);
    g.celula(X + wl, y, D, 9, u"CPF / CNPJ"_s, u"txtCPF1CA5"_s, [](const C &c) { return c.DocumentoPagador(); });
    g.celula(
        X + wl + D, y, D, 9, u"Vencimento"_s, u"txtVenc1CA5"_s, [](const C &c) { return c.Vencimento(); },
        Qt::AlignRight, true, 9);
    y += 9;
    g.celula(
        X, y, W - D, 9, u"Beneficiário"_s, u"txtCedente1CA5"_s, [](const C &c) { return c.LinhaCedente(); },
        Qt::AlignLeft, false, 7.5);
    // The strip is one line high, so wrapping is turned off to keep a long address from breaking
    // onto a second line that has no room.
    g.texto(
         X + 0.8, y + 5.8, W - D - 1.6, 3.2, u"txtEnderecoCedente1CA5"_s,
         [](const C &c) { return c.EnderecoCedente(); }, 6.5)
        .setWordWrap(false);
    g.celula(
        X + W - D, y, D, 9, u"Agência / Código Beneficiário"_s, u"txtAgenciaCedente1CA5"_s,
        [](const C &c) { return c.CodigoCedente(); }, Qt::AlignRight);
    y += 9;
    const double q = W / 4;
    g.celula(X, y, q, 7, u"Nosso Número"_s, u"txtNossNum1CA5"_s, [](const C &c) { return c.NossoNumero(); });
    g.celula(X + q, y, q, 7, u"Numero do Documento"_s, u"txtNumDoc1CA5"_s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    g.celula(
        X + 2 * q, y, q, 7, u"Valor do Documento"_s, u"txtValDoc1CA5"_s, [](const C &c) { return c.Valor(); },
        Qt::AlignRight, true);
    // The box has a control name but no callback, so it is printed without a value.
    g.celula(X + 3 * q, y, q, 7, u"( = ) Valor Pago"_s, u"txtValCobrado1CA5"_s, {});
    y += 7.5;
    g.fixo(X, y, 60, 4, u"Recibo do Pagador"_s, 9, Qt::AlignLeft, true);
    g.fixo(X + W - 60, y, 60, 3, u"Autenticação Mecânica"_s, 6, Qt::AlignRight);
    // Holds impressao() by reference; that object has to stay alive as long as the callback can be
    // called.
    g.texto(
        X, y + 5, 100, 2.5, u"txtCA5Sw"_s, [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 5);
    g.corte(48, X - 3, W + 4);
}

// Takes no ExecucaoDeImpressao because nothing here depends on the run: the CIP box is present in
// every case. Due date and amount use Vencimento() and Valor(), the same calls as in recibo, so
// the two halves agree. Both halves share one band, so a control name reused from recibo would
// make a lookup by name ambiguous.
FichaDeCompensacao ficha()
{
    FichaDeCompensacao f;
    f.nomeLogo = u"logoBanco2CA5"_s;
    f.nomeCodigo = u"txtNumBanco2CA5"_s;
    f.nomeLinha = u"linhaDigitavel2CA5"_s;
    f.local = cel(u"Local de Pagamento"_s, u"txtLocalPGCA5"_s, [](const C &c) { return c.titulo().LocalPagamento; });
    f.vencimento = cel(u"Vencimento"_s, u"txtVenc2CA5"_s, [](const C &c) { return c.Vencimento(); });
    f.cedente = cel(u"Beneficiário"_s, u"txtNomeCedente2CA5"_s, [](const C &c) { return c.LinhaCedente(); });
    f.enderecoCedente = cel({}, u"txtEnderecoCedente2CA5"_s, [](const C &c) { return c.EnderecoCedente(); });
    f.codigoCedente = cel(u"Agência / Código Beneficiário"_s, u"txtAgenciaCedente2CA5"_s,
                          [](const C &c) { return c.CodigoCedente(); });
    // In the fourth box only atSim gives S; any other value gives N.
    f.documento = {
        cel(u"Data do Documento"_s, u"txtDtDoc2CA5"_s, [](const C &c) { return C::Data(c.titulo().DataDocumento); }),
        cel(u"Número do Documento"_s, u"txtNunDoc2CA5"_s, [](const C &c) { return c.titulo().NumeroDocumento; }),
        cel(u"Espécie Doc."_s, u"txtEspecDoc2CA5"_s, [](const C &c) { return c.titulo().EspecieDoc; }),
        // Read from the title itself: this form does not ask the bank how to print it.
        cel(u"Aceite"_s, u"txtAceite2CA5"_s,
            [](const C &c) { return c.titulo().Aceite == AceiteTitulo::atSim ? u"S"_s : u"N"_s; }),
        cel(u"Data do Processamento"_s, u"txtDtProc2CA5"_s, [](const C &c) { return c.DataProcessamento(); })};
    f.nossoNumero = cel(u"Nosso Número"_s, u"txtNossoNum2CA5"_s, [](const C &c) { return c.NossoNumero(); });
    f.moeda = {cel(u"Uso do Banco"_s, u"txtUsoBanco2CA5"_s, [](const C &c) { return c.titulo().UsoBanco; }),
               cel(u"CIP"_s, u"txtCIP2CA5"_s, [](const C &c) { return c.titulo().componente().banco().CIP; }),
               cel(u"Carteira"_s, u"txtCarteira2CA5"_s, [](const C &c) { return c.Carteira(); }),
               cel(u"Espécie Moeda"_s, u"txtEspec2CA5"_s, [](const C &c) { return c.Especie(); }),
               cel(u"Quantidade"_s, u"txtQtd2CA5"_s),
               cel(u"Valor"_s, u"txtValor2CA5"_s)};
    f.valorDocumento = cel(u"( = ) Valor do Documento"_s, u"txtValDoc2CA5"_s, [](const C &c) { return c.Valor(); });
    // The control txtLinhaDigitavel2CA5 holds the instruction text; the payment line itself goes
    // to linhaDigitavel2CA5, set as nomeLinha above.
    f.instrucoes = cel(u"Instruções (Texto de responsabilidade do beneficiário.)"_s, u"txtLinhaDigitavel2CA5"_s,
                       [](const C &c) { return juntar(c.Instrucoes()); });
    f.nomeQrCode = u"imgQrCodePixCarneA5"_s;
    f.ladoQrCode = 17.2;
    f.direita = {cel(u"( - ) Desconto / Abatimento"_s, u"txtDesconto2CA5"_s),
                 cel(u"( + ) Mora / Multa / Juros"_s, u"txtMulta2CA5"_s),
                 cel(u"( = ) Valor Cobrado"_s, u"txtValCobrado2CA5"_s)};
    f.pagador = cel(u"Pagador"_s, u"txtNomePagador2CA5"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; });
    f.enderecoPagador = {cel({}, u"txtEnderecoPagador2CA5"_s, [](const C &c) { return c.EnderecoPagador(); })};
    f.documentoPagador = cel(u"CPF / CNPJ"_s, u"txtCPF2CA5"_s, [](const C &c) { return c.DocumentoPagador(); });
    // Guarantor and address have a control each, so no separator has to be suppressed when one of
    // them is empty.
    f.avalista = cel(u"Beneficiário Final:"_s, u"txtBenefeciario2CA5"_s, [](const C &c) { return c.LinhaAvalista(); });
    f.enderecoAvalista = cel({}, u"txtLogradouro2CA5"_s, [](const C &c) { return c.EnderecoAvalista(); });
    f.codigoBaixa = cel(u"Código de Baixa"_s, u"txtCodBaixa2CA5"_s);
    f.autenticacao = u"Autenticação Mecânica - Ficha de Compensação"_s;
    f.nomeBarras = u"txtBarCodeCA5"_s;
    return f;
}

} // namespace

std::unique_ptr<vx::report::Report> montarLayoutCarneA5(const ExecucaoDeImpressao &e)
{
    auto r = e.novoRelatorio(vx::report::PageSetup::a5(vx::report::PageSetup::Orientation::Landscape));
    e.ajustarMargens(*r);
    const double k = e.escala();
    // At scale 1 the band uses 134.9 mm of the page's 148, leaving 13.1 mm for the vertical
    // margins.
    Band &b = r->addBand(BandKind::Detail, u"RLBandCarneA5Topo"_s, 134.9 * k);
    // Keeps one title to a page even when the scale is reduced: at 0.5 two bands of 67.45 mm could
    // otherwise share a sheet.
    b.setNewPageBefore(true);
    GradeDoBoleto g(b, e.camposDaLinha(), k);
    recibo(g, e);
    // Starts 2 mm below the cut line and has 134.9 - 50 = 84.9 mm of band to itself.
    desenharFicha(g, ficha(), X, 50, W, e.logo(), 14.5);
    return r;
}

} // namespace vx::boleto
