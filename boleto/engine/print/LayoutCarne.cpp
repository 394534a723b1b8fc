/*
 * Lays out the payment-book slip: a narrow stub for the payer on the left and the compensation
 * form on the right, drawn in one band that repeats down an A4 page. montarBoletoCarne creates the
 * report, adjusts its margins and hands the band to bandaCarne, which draws both halves through a
 * single grid. Positions are fixed while the report is built; the values come from callbacks that
 * receive the title's fields. Band height and grid are given the same scale, so a change to one
 * must be matched in the other.
 */
#include "boleto/engine/print/LayoutComum_p.h"

namespace vx::boleto {

namespace {

// Millimetres before scaling: the stub spans 5 to 40 and the form 44 to 205. The dotted separator
// at XF - 2 = 42 falls in the middle of the 4 mm gap.
constexpr double XS = 5; // the stub
constexpr double WS = 35;
constexpr double XF = 44; // the compensation form
constexpr double WF = 161;

// Stacks the boxes by adding each row's height to y: 10, 17, 24, 31, 38, three rows of 6 down to
// 56, then 63 and 70.5. The closing lines have absolute positions and do not move when a row above
// them grows.
void canhoto(GradeDoBoleto &g, const ExecucaoDeImpressao &e)
{
    g.banda().addImage(g.r(XS, 0.5, WS, 8.5)).setImage(e.logo()).setName(u"ImgLoja"_s);
    double y = 10;
    const double m = WS / 2;
    g.celula(XS, y, m, 7, u"Parcela"_s, u"txtParcela"_s, [](const C &c) { return c.Parcela(); });
    // Shares the Parcela box with the instalment number: it runs from 15 to 22, and the box ends
    // at 22.5.
    g.texto(XS + 10, y + 2.8, m - 10.5, 4, u"txtTotPar"_s, [](const C &c) { return c.TotalParcelas(); });
    g.celula(
        XS + m, y, m, 7, u"Vencimento"_s, u"txtVencCanhoto"_s, [](const C &c) { return c.VencimentoSempre(); },
        Qt::AlignRight, true);
    y += 7;
    g.celula(
        XS, y, WS, 7, u"Agência / Código Beneficiário"_s, u"txtCodCedenteCarne"_s,
        [](const C &c) { return c.CodigoCedente(); }, Qt::AlignRight);
    y += 7;
    g.celula(XS, y, m, 7, u"Espécie"_s, {}, [](const C &) { return u"R$"_s; });
    g.celula(XS + m, y, m, 7, u"Quantidade"_s, {}, {});
    y += 7;
    g.celula(
        XS, y, WS, 7, u"( = ) Valor do Documento"_s, u"txtValorCarne"_s, [](const C &c) { return c.ValorSempre(); },
        Qt::AlignRight, true);
    y += 7;
    // Caption only, no value. Another 6 mm row would not fit: the last stacked text ends at 88.5
    // and the fixed lines begin at 90.2.
    for (const QString &s : {u"( - ) Desconto / Abatimento"_s, u"( + ) Mora / Multa"_s, u"( = ) Valor Cobrado"_s}) {
        g.celula(XS, y, WS, 6, s, {}, {});
        y += 6;
    }
    g.celula(XS, y, WS, 7, u"Número Documento"_s, u"txtNumeroDocumentoCarne"_s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    y += 7;
    g.celula(
        XS, y, WS, 7, u"Nosso Número"_s, u"txtNossoNumeroCarne"_s, [](const C &c) { return c.NossoNumero(); },
        Qt::AlignRight);
    y += 7.5;
    g.texto(
        XS, y, WS, 8, u"memoEndCedenteCarne"_s,
        [](const C &c) {
            // Nothing is inserted between RotuloCedente() and the document number, so the label
            // has to bring its own separator.
            const Cedente &d = c.titulo().componente().cedente();
            return u"Beneficiário: "_s + d.Nome + u" - "_s + d.Logradouro + u" "_s + d.NumeroRes + u" "_s +
                   d.Complemento + u" "_s + d.Bairro + u" "_s + d.Cidade + u" "_s + d.UF + u" "_s + d.CEP + u" "_s +
                   c.RotuloCedente() + d.CNPJCPF();
        },
        5);
    y += 8;
    g.texto(
        XS, y, WS, 3, u"txtNomeSacadoCarne"_s, [](const C &c) { return u"Pagador: "_s + c.titulo().sacado.NomeSacado; },
        5.5);
    g.texto(
        XS, y + 3, WS, 3, u"txtCPF"_s, [](const C &c) { return u"CPF/CNPJ: "_s + c.DocumentoPagador(); }, 5.5);
    g.texto(
        XS, y + 6, WS, 4, u"txtOrientacoesBancoCarne"_s, [](const C &c) { return juntar(c.Orientacoes()); }, 5);
    g.fixo(XS, 90.2, WS, 3, u"Recibo do Pagador"_s, 6, Qt::AlignLeft, true);
    g.fixo(XS, 92.6, WS, 3, u"Autenticar no Verso"_s, 5.5, Qt::AlignLeft);
    // The callback keeps a reference to impressao(), not a copy, so that object must outlive every
    // call of the callback.
    g.texto(
        XS, 94.8, WS, 2.5, u"txtSwHouseCarne"_s, [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 4.5);
}

// Describes the form for desenharFicha: each cel pairs a caption, a control name and a callback.
// Date and amount come from VencimentoSempre() and ValorSempre(), as on the stub, so both halves
// of a slip agree; change them in pairs.
FichaDeCompensacao fichaDoCarne(const ExecucaoDeImpressao &e)
{
    FichaDeCompensacao f;
    f.nomeLogo = u"imgBancoCarne"_s;
    f.nomeCodigo = u"txtNumeroBanco"_s;
    f.nomeLinha = u"txtLinhaDigitavelCarne"_s;
    f.local = cel(u"Local de Pagamento"_s, u"txtLocal"_s, [](const C &c) { return c.titulo().LocalPagamento; });
    f.vencimento = cel(u"Vencimento"_s, u"txtVencCarne2"_s, [](const C &c) { return c.VencimentoSempre(); });
    f.cedente = cel(u"Beneficiário"_s, u"txtNomeCedente"_s, [](const C &c) { return c.LinhaCedente(); });
    f.enderecoCedente = cel({}, u"txtEndCedenteCarne"_s, [](const C &c) { return c.EnderecoCedenteCorrido(); });
    f.codigoCedente =
        cel(u"Agência / Código Beneficiário"_s, u"txtCodCedenteCarne2"_s, [](const C &c) { return c.CodigoCedente(); });
    f.documento = {
        cel(u"Data do Documento"_s, u"txtDataDocto"_s, [](const C &c) { return C::Data(c.titulo().DataDocumento); }),
        cel(u"Número do Documento"_s, u"txtNumeroDocto"_s, [](const C &c) { return c.titulo().NumeroDocumento; }),
        cel(u"Espécie Doc."_s, u"txtEspecieDoc"_s, [](const C &c) { return c.titulo().EspecieDoc; }),
        cel(u"Aceite"_s, u"txtAceite"_s, [](const C &c) { return c.Aceite(); }),
        cel(u"Data do Processamento"_s, u"txtDataProces"_s, [](const C &c) { return c.DataProcessamento(); })};
    f.nossoNumero = cel(u"Nosso Número"_s, u"txtNossoNumCan"_s, [](const C &c) { return c.NossoNumero(); });
    f.moeda = {cel(u"Uso do Banco"_s, u"txtUsoBanco"_s, [](const C &c) { return c.titulo().UsoBanco; })};
    // Decided once for the whole report, not per title: the row has six boxes with CIP and five
    // without. It is appended between the initial list and the wallet because the list order is
    // the order of the boxes.
    if (e.mostraCIP())
        f.moeda << cel(u"CIP"_s, u"txtCIP4"_s, [](const C &c) { return c.titulo().componente().banco().CIP; });
    f.moeda << cel(u"Carteira"_s, u"txtCarteira"_s, [](const C &c) { return c.Carteira(); })
            << cel(u"Espécie"_s, {}, [](const C &) { return u"R$"_s; })
            << cel(u"Quantidade"_s, {}, [](const C &) { return u"x"_s; }) << cel(u"Valor"_s);
    f.valorDocumento = cel(u"( = ) Valor do Documento"_s, u"txtValorCar"_s, [](const C &c) { return c.ValorSempre(); });
    f.instrucoes = cel(u"Instruções (Texto de responsabilidade do beneficiário.)"_s, u"mIntrucoes"_s,
                       [](const C &c) { return juntar(c.Instrucoes()); });
    f.nomeQrCode = u"imgQRCodePixCarne"_s;
    f.ladoQrCode = 18;
    f.direita = {cel(u"( - ) Desconto / Abatimento"_s), cel(u"( + ) Mora / Multa"_s), cel(u"( = ) Valor Cobrado"_s)};
    f.pagador = cel(u"Pagador"_s, u"txtNomeSacado"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; });
    f.enderecoPagador = {cel({}, u"mmEndSacadoCarne"_s, [](const C &c) {
        const Sacado &s = c.titulo().sacado;
        return s.Logradouro + u","_s + s.Numero + u", "_s + s.Complemento + u", "_s + s.Bairro + u", "_s + s.Cidade +
               u"- "_s + s.UF + u"- "_s + s.CEP;
    })};
    f.documentoPagador =
        cel(u"CPF / CNPJ do Sacado"_s, u"txtCPFCarne2"_s, [](const C &c) { return c.DocumentoPagador(); });
    // Without the test for an empty line, a title with no guarantor would still get the joining
    // space and whatever EnderecoAvalista() returns.
    f.avalista = cel(u"Beneficiário Final:"_s, u"mmNomeSacadorAval4"_s, [](const C &c) {
        return c.LinhaAvalista().isEmpty() ? QString() : c.LinhaAvalista() + u" "_s + c.EnderecoAvalista();
    });
    f.codigoBaixa = cel(u"Código de Baixa"_s);
    f.autenticacao = u"Autenticação Mecânica"_s;
    f.nomeBarras = u"imgBarrasCarne"_s;
    return f;
}

void bandaCarne(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    canhoto(g, e);
    g.linha(XF - 2, 1, XF - 2, 96, Qt::DotLine);
    // The caption hangs from the y that desenharFicha returns, 11.2 above it, so it follows the
    // form if the form's height changes. Its box runs from 125 to 205, flush with the form's right
    // edge.
    const double fim = desenharFicha(g, fichaDoCarne(e), XF, 0, WF, e.logo(), 24);
    g.fixo(XF + WF - 80, fim - 14.2 + 3, 80, 3, u"Ficha de Compensação"_s, 7, Qt::AlignRight, true);
    g.corte(97.2, XS - 4, WF + XF - XS + 4);
}

} // namespace

// At scale 1 three bands take 3 x 97.9 = 293.7 mm of the 297 mm page, leaving 3.3 mm for the top
// and bottom margins together. No page break is set on the band, so slips simply follow one
// another.
std::unique_ptr<vx::report::Report> montarBoletoCarne(const ExecucaoDeImpressao &e)
{
    auto r = e.novoRelatorio(vx::report::PageSetup::a4());
    e.ajustarMargens(*r);
    // Three slips to a page with the default margins; a slip never grows.
    bandaCarne(r->addBand(BandKind::Detail, u"RLBand3"_s, 97.9 * e.escala()), e);
    return r;
}

} // namespace vx::boleto
