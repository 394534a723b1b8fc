/*
 * Builds an A4 report that prints, for each title, a payer's receipt with the bank's compensation
 * form under it, two titles to a page at scale 1. montarBoletoReciboTopo opens the report and its
 * main band; recibo then draws the receipt cell by cell, while ficha only fills a
 * FichaDeCompensacao that desenharFicha draws below the cut line. Field values are handed over as
 * functions of a title's fields, not as texts, so one band serves the whole record loop. Many
 * fields appear in both halves under different control names, and one of those names is used
 * afterwards to change a font.
 */
#include "boleto/engine/print/LayoutComum_p.h"

namespace vx::boleto {

namespace {

constexpr double X = 4; // from the design's own left margin
constexpr double W = 194;
// Width of the receipt's right-hand column. The other cells of a row take what it leaves: in the
// payer row 104 + 45 + 45 makes the full 194.
constexpr double D = 45;

// Banco do Brasil prints its wallet with the agreement's variation.
QString carteiraComVariacao(const C &c)
{
    // Trimmed first, so a variation made only of spaces counts as empty and adds no slash.
    const QString modalidade = c.titulo().componente().cedente().Modalidade.trimmed();
    QString carteira = c.CarteiraGravada();
    // Going through toInt drops leading zeros: wallet 17 with variation 019 prints 17/19. Text
    // that is not a number converts to 0 and would print /0, so the field has to hold digits only.
    if (c.titulo().componente().banco().Numero() == 1 && !modalidade.isEmpty())
        carteira += u"/"_s + QString::number(modalidade.toInt());
    return carteira;
}

// Draws the receipt from the top down, with y as the running top of the current row: 10, 16.5, 23
// and then 30 for the delivery boxes. The texts and cut line after them must stay above 47, where
// the compensation form begins.
void recibo(GradeDoBoleto &g, const ExecucaoDeImpressao &e)
{
    g.cabecalho(X, 0, W, e.logo(), u"imgBancoRecTop"_s, u"txtNumeroBancoRecTop"_s);
    g.fixo(X + 61, 0.2, W - 61, 2.6, u"Recibo do pagador"_s, 6, Qt::AlignRight);
    g.texto(
        X + 61, 3, W - 61, 6, u"txtLinhaDigitavelRecTopRecPag"_s, [](const C &c) { return c.LinhaDigitavel(); }, 11,
        Qt::AlignRight, true);
    double y = 10;
    g.celula(
        X, y, W - D, 6.5, u"Beneficiário"_s, u"txtNomeCedenteRecTop"_s, [](const C &c) { return c.LinhaCedente(); },
        Qt::AlignLeft, false, 7.5);
    g.celula(
        X + W - D, y, D, 6.5, u"Agencia / Codigo Beneficiário"_s, u"txtCodigoCedenteRecTop"_s,
        [](const C &c) { return c.CodigoCedente(); }, Qt::AlignRight);
    y += 6.5;
    g.celula(
        X, y, W - 2 * D, 6.5, u"Pagador"_s, u"txtNomeSacadoRecTop"_s,
        [](const C &c) { return c.titulo().sacado.NomeSacado; }, Qt::AlignLeft, true, 7.5);
    g.celula(
        X + W - 2 * D, y, D, 6.5, u"Nosso Número"_s, u"txtNossoNumeroRecTop"_s,
        [](const C &c) { return c.NossoNumero(); }, Qt::AlignRight);
    g.celula(
        X + W - D, y, D, 6.5, u"Vencimento"_s, u"txtDataVencimentoRecTop"_s,
        [](const C &c) { return c.VencimentoSempre(); }, Qt::AlignRight, true);
    y += 6.5;
    // Three equal cells share what the right-hand column leaves: 149 / 3 is about 49.67 mm each,
    // so the amount lines up under the due date.
    const double q = (W - D) / 3;
    // No name and no value: only the frame and caption print, and the cell cannot be looked up
    // later.
    g.celula(X, y, q, 6.5, u"Para uso do banco"_s, {}, {});
    g.celula(X + q, y, q, 6.5, u"Número do Documento"_s, u"txtNumeroDocumentoRecTop"_s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    // This cell shows the document kind, EspecieDoc; the form's cell with the same caption calls
    // Especie() instead.
    g.celula(X + 2 * q, y, q, 6.5, u"Espécie"_s, u"txtEspecieRecTop"_s,
             [](const C &c) { return c.titulo().EspecieDoc; });
    g.celula(
        X + W - D, y, D, 6.5, u"Valor do Documento"_s, u"txtValorDocumentoRecTop"_s,
        [](const C &c) { return c.ValorSempre(); }, Qt::AlignRight, true);
    y += 7;
    caixasDeEntrega(g, X, y, u"Motivo de não entrega. (Para uso da empresa entregadora)"_s,
                    {u"Recebemos o Título / Ausente"_s, u"com as características acima"_s}, 1);
    g.texto(
        X + 20, y + 13.5, W - 40, 3.5, u"txtOrientacoesBancoRecTop1"_s,
        [](const C &c) { return juntar(c.Orientacoes()); }, 5.5, Qt::AlignHCenter);
    // The capture binds to the BoletoFCClass itself, not to e, so that object must still exist
    // when the report is printed.
    g.texto(
        X, y + 13.5, 40, 2.5, u"txtSwHouseReciboTopo"_s,
        [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 4.5);
    g.corte(45.8, X - 3, W + 4);
}

// Describes the form without drawing anything. The values are functions that run later with a
// title's fields, so one description does for the whole run; only the CIP cell is decided here,
// once.
FichaDeCompensacao ficha(const ExecucaoDeImpressao &e)
{
    FichaDeCompensacao f;
    f.nomeLogo = u"imgBancoRecTop1"_s;
    f.nomeCodigo = u"txtNumeroBancoRecTop1"_s;
    f.nomeLinha = u"txtLinhaDigitavelRecTop"_s;
    f.local = cel(u"Local de Pagamento"_s, u"txtLocalPagamentoRecTop1"_s,
                  [](const C &c) { return c.titulo().LocalPagamento; });
    f.vencimento = cel(u"Vencimento"_s, u"txtDataVencimentoRecTop1"_s, [](const C &c) { return c.VencimentoSempre(); });
    f.cedente = cel(u"Beneficiário"_s, u"txtNomeCedenteRecTop1"_s, [](const C &c) { return c.LinhaCedente(); });
    f.enderecoCedente = cel({}, u"txtEndCedenteRecTop1"_s, [](const C &c) { return c.EnderecoCedenteCorrido(); });
    f.codigoCedente = cel(u"Agência / Código Beneficiário"_s, u"txtCodigoCedenteRecTop1"_s,
                          [](const C &c) { return c.CodigoCedente(); });
    f.documento = {cel(u"Data do Documento"_s, u"txtDataDocumentoRecTop1"_s,
                       [](const C &c) { return C::Data(c.titulo().DataDocumento); }),
                   cel(u"Número do Documento"_s, u"txtNumeroDocumentoRecTop1"_s,
                       [](const C &c) { return c.titulo().NumeroDocumento; }),
                   cel(u"Espécie Doc."_s, u"txtEspecieDocRecTop1"_s, [](const C &c) { return c.titulo().EspecieDoc; }),
                   cel(u"Aceite"_s, u"txtAceiteRecTop1"_s, [](const C &c) { return c.Aceite(); }),
                   // This receipt prints the stored date as it is, without today's in its place.
                   cel(u"Data do Processamento"_s, u"txtDataProcessamentoRecTop1"_s,
                       [](const C &c) { return C::Data(c.titulo().DataProcessamento.date()); })};
    f.nossoNumero = cel(u"Nosso Número"_s, u"txtNossoNumeroRecTop1"_s, [](const C &c) { return c.NossoNumero(); });
    // The row is built in steps so that the optional CIP cell falls between the bank's own cell
    // and the wallet. It ends with six cells when CIP is shown and five when it is not.
    f.moeda = {cel(u"Uso do Banco"_s, u"txtUsoBancoRecTop1"_s, [](const C &c) { return c.titulo().UsoBanco; })};
    if (e.mostraCIP())
        f.moeda << cel(u"CIP"_s, u"txtCIP2"_s, [](const C &c) { return c.titulo().componente().banco().CIP; });
    f.moeda << cel(u"Carteira"_s, u"txtCarteiraRecTop1"_s, carteiraComVariacao)
            << cel(u"Espécie"_s, u"txtEspecieRecTop1"_s, [](const C &c) { return c.Especie(); })
            << cel(u"Quantidade"_s, u"txtQuantidadeRecTop1"_s) << cel(u"Valor"_s, u"txtValorMoedaRecTop1"_s);
    // Uses ValorSempre, as the receipt does, so both halves show the same amount; the due date
    // follows the same rule with VencimentoSempre.
    f.valorDocumento =
        cel(u"( = ) Valor do Documento"_s, u"txtValorDocumentoRecTop1"_s, [](const C &c) { return c.ValorSempre(); });
    f.instrucoes =
        cel(u"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"_s,
            u"mIntrucoesRecTop1"_s, [](const C &c) { return juntar(c.Instrucoes()); });
    f.nomeQrCode = u"imgQrCodePixReciboTopo"_s;
    f.ladoQrCode = 17.2;
    // Captions without value functions: these amounts have no source in this layout.
    f.direita = {cel(u"( - ) Desconto / Abatimento"_s, u"txtDescontoRecTop1"_s),
                 cel(u"( + ) Juros / Multa"_s, u"txtMoraMultaRecTop1"_s),
                 cel(u"( = ) Valor Cobrado"_s, u"txtValorCobradoRecTop1"_s)};
    f.pagador = cel(u"Pagador"_s, u"txtNomeSacadoRecTop1"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; });
    // Two lines without captions: street, number, complement and district, then postcode, city and
    // state. The separating spaces are fixed, so an empty complement leaves two spaces in a row.
    f.enderecoPagador = {cel({}, u"txtEnderecoSacadoRecTop1"_s,
                             [](const C &c) {
                                 const Sacado &s = c.titulo().sacado;
                                 return s.Logradouro + u" "_s + s.Numero + u" "_s + s.Complemento + u" "_s + s.Bairro;
                             }),
                         cel({}, u"txtCidadeSacadoRecTop1"_s, [](const C &c) {
                             const Sacado &s = c.titulo().sacado;
                             return s.CEP + u" "_s + s.Cidade + u" "_s + s.UF;
                         })};
    f.documentoPagador =
        cel(u"CPF / CNPJ"_s, u"txtCpfCnpjSacadoRecTop1"_s, [](const C &c) { return c.DocumentoPagador(); });
    f.avalista = cel(u"Beneficiário Final:"_s, u"txtSacadorAvalistaRecTop1"_s,
                     [](const C &c) { return c.titulo().sacado.Avalista.NomeAvalista; });
    f.codigoBaixa = cel(u"Código de Baixa"_s, u"txtCodigoBaixaRecTop1"_s);
    f.autenticacao = u"Autenticação Mecânica - Ficha de Compensação"_s;
    f.nomeBarras = u"imgBarrasRecTop1"_s;
    return f;
}

} // namespace

std::unique_ptr<vx::report::Report> montarBoletoReciboTopo(const ExecucaoDeImpressao &e)
{
    // This layout keeps its own margins whatever the component asks: two
    // boletos fill the page exactly.
    auto r = e.novoRelatorio(vx::report::PageSetup::a4().setMargins(4, 5, 3, 5));
    const double k = e.escala();
    // 137.3 mm holds both halves: 47 for the receipt and 90.3 for the form. Heights given to
    // addBand are multiplied by k here, while positions inside the band are passed unscaled to the
    // grid, which receives k itself.
    Band &b = r->addBand(BandKind::Detail, u"RLBand5"_s, 137.3 * k);
    GradeDoBoleto g(b, e.camposDaLinha(), k);
    recibo(g, e);
    desenharFicha(g, ficha(e), X, 47, W, e.logo(), 17);
    // Must come after desenharFicha, which creates this label from the name set in ficha; a rename
    // has to be made in both places. The size is multiplied by k by hand because fonte is static
    // and cannot know the grid's scale.
    b.control<vx::report::Label>(u"txtEndCedenteRecTop1"_s)->setFont(GradeDoBoleto::fonte(7 * k));
    // An empty band that spaces one boleto from the next. At scale 1 a title takes 137.3 + 4.2 =
    // 141.5 mm, so two take 283 of the 287 mm that A4 keeps after 10 mm of margins; a taller band
    // or a scale above about 1.014 would push the second to another page.
    r->addBand(BandKind::Detail, u"RLBand9"_s, 4.2 * k);
    return r;
}

} // namespace vx::boleto
