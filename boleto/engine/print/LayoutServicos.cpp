/*
 * Builds an A4 report with one title to a page: a receipt with a large area for itemised services
 * on top, and the compensation form at the foot. montarLayoutServicos adds the receipt band, a
 * spacer worked out from the printable height, and the form's band, in that order, and the record
 * loop repeats them for each title. reciboComServicos places the receipt's cells at fixed heights
 * and hooks the band's before-print event to load the company logo of the current title. ficha
 * only describes the form, which desenharFicha then draws. The event reads the ExecucaoDeImpressao
 * again while printing, so that object must outlive the report.
 */
#include "boleto/engine/print/LayoutComum_p.h"

namespace vx::boleto {

namespace {

constexpr double X = 8;
// Full width of both halves. The rows drawn here give their cell widths as numbers, so changing W
// means adding those up again.
constexpr double W = 194;

// Joins the payer's name and document in one line. Any person type other than pJuridica is
// labelled CPF, and the label prints even when the document is empty.
QString pagadorComDocumento(const C &c)
{
    const Sacado &s = c.titulo().sacado;
    return s.NomeSacado + u"  "_s + (s.pessoa == Pessoa::pJuridica ? u"CNPJ: "_s : u"CPF: "_s) + c.DocumentoPagador();
}

// Fills the top band from 0 to the cut line at 177. Heights are absolute, not accumulated, so
// making one row taller means moving those below it by hand.
void reciboComServicos(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.cabecalho(X, 0, W, e.logo(), u"imgBancoTopServicos"_s, u"txtNumeroBancoTopServicos"_s);
    g.fixo(X + 100, 3, W - 100, 6, u"Recibo do Pagador"_s, 12, Qt::AlignRight, true);
    // The left column takes 150 mm and the right one the remaining 44.
    const double wl = 150, d = W - wl;
    g.celula(
        X, 10, wl, 10, u"Beneficiário"_s, u"txtNomeCedenteTopServicos"_s, [](const C &c) { return c.LinhaCedente(); },
        Qt::AlignLeft, false, 7.5);
    g.texto(
        X + 0.8, 16.3, wl - 1.6, 3.5, u"txtEnderecoCedenteTopServicos"_s,
        [](const C &c) {
            // Inside this function d is the Cedente and hides the column width of the same name
            // outside.
            const Cedente &d = c.titulo().componente().cedente();
            return d.Logradouro + u" "_s + d.NumeroRes + u" "_s + d.Complemento + u"  "_s + u"CEP: "_s + d.CEP +
                   u",  "_s + d.Bairro + u", "_s + d.Cidade + u" "_s + d.UF;
        },
        6.5);
    g.celula(X, 20, wl, 10, u"Pagador"_s, u"txtNomeSacadoTopServicos"_s, pagadorComDocumento, Qt::AlignLeft, true, 7.5);
    g.texto(
        X + 0.8, 26.3, wl - 1.6, 3.5, u"txtEnderecoSacadoTopServicos"_s,
        [](const C &c) {
            const Sacado &s = c.titulo().sacado;
            return s.Logradouro + u" "_s + s.Numero + s.Complemento + u"  CEP: "_s + s.CEP + u", "_s + s.Bairro +
                   u", "_s + s.Cidade + u" "_s + s.UF;
        },
        6.5);
    // One 20 mm frame beside both the beneficiary and payer rows, from 10 to 30. The image starts
    // at 13 to leave room for the caption and ends at 29, inside the frame.
    g.moldura(X + wl, 10, d, 20);
    g.fixo(X + wl + 0.8, 10.3, d - 1.6, 2.6, u"Logo da Empresa"_s, 5, Qt::AlignHCenter);
    // Added without a picture, since the file can differ from title to title. The before-print
    // handler finds it by this name.
    b.addImage(g.r(X + wl + 1, 13, d - 2, 16)).setName(u"imgLogoEmpresaServicos"_s);
    g.celula(
        X, 30, wl, 7, u"Local de Pagamento"_s, u"txtLocalPagamentoTopServicos"_s,
        [](const C &c) { return c.titulo().LocalPagamento; }, Qt::AlignLeft, false, 7);
    g.celula(
        X + wl, 30, d, 7, u"Vencimento"_s, u"txtDataVencimentoTopServicos"_s, [](const C &c) { return c.Vencimento(); },
        Qt::AlignRight, true, 9);
    // The widths must add up to W: 26 + 32 + 20 + 20 + 52 = 150, then 44. That keeps the last cell
    // exactly under the due date in the right column.
    linhaDeCelulas(
        g, X, 37, 7,
        {
            {26,
             {u"Data do Documento"_s, u"txtDataDocumentoTopServicos"_s,
              [](const C &c) { return C::Data(c.titulo().DataDocumento); }}},
            {32,
             {u"Número do Documento"_s, u"txtNumeroDocumentoTopServicos"_s,
              [](const C &c) { return c.titulo().NumeroDocumento; }}},
            {20, {u"Espécie Doc."_s, u"txtEspecieDocTopServicos"_s, [](const C &c) { return c.titulo().EspecieDoc; }}},
            {20, {u"Carteira"_s, u"txtCarteiraTopServicos"_s, [](const C &c) { return c.CarteiraGravada(); }}},
            {52,
             {u"Agencia / Codigo Beneficiário"_s, u"txtCodigoCedenteTopServicos"_s,
              [](const C &c) { return c.CodigoCedente(); }}},
            {44, {u"Nosso Número"_s, u"txtNossoNumeroTopServicos"_s, [](const C &c) { return c.NossoNumero(); }}},
        });
    // Four equal cells of 48.5 mm, which make 194.
    const double q = W / 4;
    g.celula(
        X, 44, q, 7, u"Valor do Documento"_s, u"txtValorDocumentoTopServicos"_s, [](const C &c) { return c.Valor(); },
        Qt::AlignRight, true);
    g.celula(
        X + q, 44, q, 7, u"( - ) Desconto / Abatimento"_s, u"txtDescontoTopServicos"_s,
        [](const C &c) { return c.Desconto(); }, Qt::AlignRight);
    // This cell and the next have names but no value function, unlike the discount beside them.
    g.celula(X + 2 * q, 44, q, 7, u"( + ) Mora / Multa / Juros"_s, u"txtMultaTopServicos"_s, {});
    g.celula(X + 3 * q, 44, q, 7, u"( = ) Valor Cobrado"_s, u"txtValorCobradoTopServicos"_s, {});
    // The frame runs from 52 to 152 and the text inside it from 56.5 to 151.5, below the heading.
    // The area has a fixed height, and the row at 153 does not move with the number of lines.
    g.moldura(X, 52, W, 100);
    g.fixo(X + 0.8, 52.5, 80, 3.5, u"Detalhamento do Boleto:"_s, 8, Qt::AlignLeft, true);
    g.texto(
        X + 0.8, 56.5, W - 1.6, 95, u"txtDetalhamentoServicos"_s,
        [](const C &c) { return juntar(c.titulo().Detalhamento); }, 7.5);
    // Repeats the document's date and number under the details. The names end in 2 because the
    // same band already holds controls with the plain names. The last width takes the rest: 26 +
    // 32 + 28 = 86, which leaves 108 for the digit line.
    linhaDeCelulas(
        g, X, 153, 8,
        {
            {26,
             {u"Data do Documento"_s, u"txtDataDocumentoTopServicos2"_s,
              [](const C &c) { return C::Data(c.titulo().DataDocumento); }}},
            {32,
             {u"Número do Documento"_s, u"txtNumeroDocumentoTopServicos2"_s,
              [](const C &c) { return c.titulo().NumeroDocumento; }}},
            {28,
             {u"Data do Processamento"_s, u"txtDataProcessamentoTopServicos"_s,
              [](const C &c) { return c.DataProcessamento(); }}},
            {W - 86,
             {u"Linha Digitável"_s, u"txtLinhaDigitavelTopServicos"_s, [](const C &c) { return c.LinhaDigitavel(); }}},
        },
        8.5);
    g.texto(
        X + W - 100, 162, 100, 3, u"txtSwHouseServicos"_s,
        [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 5.5, Qt::AlignRight);
    g.corte(177, X - 6, W + 8);
    // A pointer is captured, so the handler works on the caller's object and not on a copy.
    const ExecucaoDeImpressao *ex = &e;
    // Runs before the band prints for a record. The row in the event's context selects the title
    // whose logo file is read, so each receipt gets its own picture.
    b.setBeforePrint([ex](BandEvent &ev) {
        ev.band.control<vx::report::ImageControl>(u"imgLogoEmpresaServicos"_s)
            ->setImage(imagemDoArquivo(ex->campos(ev.context.row()).titulo().ArquivoLogoEmp));
    });
}

// The parameter has no name because nothing here depends on the run: there is no CIP cell to
// decide. The beneficiary's address and the final beneficiary are not set on this form.
FichaDeCompensacao ficha(const ExecucaoDeImpressao &)
{
    FichaDeCompensacao f;
    f.nomeLogo = u"imgBancoServicos"_s;
    f.nomeCodigo = u"txtNumeroBancoServicos"_s;
    f.nomeLinha = u"txtLinhaDigitavelServicos"_s;
    f.local = cel(u"Local de Pagamento"_s, u"txtLocalPagamentoServicos"_s,
                  [](const C &c) { return c.titulo().LocalPagamento; });
    f.vencimento = cel(u"Vencimento"_s, u"txtDataVencimentoServicos"_s, [](const C &c) { return c.Vencimento(); });
    f.cedente = cel(u"Beneficiário"_s, u"txtNomeCedenteServicos"_s, [](const C &c) { return c.LinhaCedente(); });
    f.codigoCedente =
        cel(u"Agência / Código Cedente"_s, u"txtCodigoCedenteServicos"_s, [](const C &c) { return c.CodigoCedente(); });
    f.documento = {cel(u"Data do Documento"_s, u"txtDataDocumentoServicos"_s,
                       [](const C &c) { return C::Data(c.titulo().DataDocumento); }),
                   cel(u"Número do Documento"_s, u"txtNumeroDocumentoServicos"_s,
                       [](const C &c) { return c.titulo().NumeroDocumento; }),
                   cel(u"Espécie Doc."_s, u"txtEspecieDocServicos"_s, [](const C &c) { return c.titulo().EspecieDoc; }),
                   cel(u"Aceite"_s, u"txtAceiteServicos"_s, [](const C &c) { return c.Aceite(); }),
                   cel(u"Data do Processamento"_s, u"txtDataProcessamentoServicos"_s,
                       [](const C &c) { return c.DataProcessamento(); })};
    f.nossoNumero = cel(u"Nosso Número"_s, u"txtNossoNumeroServicos"_s, [](const C &c) { return c.NossoNumero(); });
    // The bank's own cell prints blank on this form.
    f.moeda = {cel(u"Uso do Banco"_s, u"txtUsoBancoServicos"_s),
               cel(u"Carteira"_s, u"txtCarteiraServicos"_s, [](const C &c) { return c.CarteiraGravada(); }),
               cel(u"Espécie"_s, u"txtEspecieServicos"_s, [](const C &c) { return c.Especie(); }),
               cel(u"Quantidade"_s, u"txtQuantidadeServicos"_s), cel(u"Valor"_s, u"txtValorServicos"_s)};
    f.valorDocumento =
        cel(u"( = ) Valor do Documento"_s, u"txtValorDocumentoServicos"_s, [](const C &c) { return c.Valor(); });
    // The list from Instrucoes() comes first, then the title's three separate instruction fields.
    // Empty ones are skipped so that they leave no blank lines: a list with A, then B, an empty
    // field and C, gives A, B, C.
    f.instrucoes =
        cel(u"Instruções - Texto de responsabilidade do beneficiário."_s, u"txtInstrucoesServicos"_s, [](const C &c) {
            QStringList linhas = c.Instrucoes();
            for (const QString &i : {c.titulo().Instrucao1, c.titulo().Instrucao2, c.titulo().Instrucao3})
                if (!i.isEmpty())
                    linhas << i;
            return juntar(linhas);
        });
    f.nomeQrCode = u"imgQrCodePixServicos"_s;
    f.ladoQrCode = 21.2;
    // All four are captions only. The receipt above prints the discount, but the form leaves its
    // cell without a value.
    f.direita = {cel(u"( - ) Desconto / Abatimento"_s, u"txtValorDescontoServicos"_s),
                 cel(u"( + ) Mora / Multa"_s, u"txtValorMoraMultaServicos"_s),
                 cel(u"( + ) Outros Acrescimos"_s, u"txtOutrosAcrescimosServicos"_s),
                 cel(u"( = ) Valor Cobrado"_s, u"txtValorCobradoServicos"_s)};
    f.pagador = cel(u"Pagador"_s, u"txtNomeSacadoServicos"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; });
    f.enderecoPagador = {cel({}, u"txtEnderecoSacadoServicos"_s, [](const C &c) { return c.RuaDoPagador(); }),
                         cel({}, u"txtCidadeSacadoServicos"_s, [](const C &c) { return c.CepECidadeDoPagador(); })};
    f.documentoPagador =
        cel(u"CPF / CNPJ"_s, u"txtCPFCNPJSacadoServicos"_s, [](const C &c) { return c.DocumentoPagador(); });
    f.codigoBaixa = cel(u"Código de Baixa"_s, u"txtCodigoBaixaServicos"_s);
    f.autenticacao = u"Autenticação - Ficha de Compensação"_s;
    f.nomeBarras = u"imgCodigoBarraServicos"_s;
    return f;
}

} // namespace

std::unique_ptr<vx::report::Report> montarLayoutServicos(const ExecucaoDeImpressao &e)
{
    auto r = e.novoRelatorio(vx::report::PageSetup::a4());
    // Must come before the spacer is worked out, because the printable height depends on these
    // margins.
    e.ajustarMargens(*r);
    const double k = e.escala();
    Band &recibo = r->addBand(BandKind::Detail, u"RLBandServicosTopo"_s, 186.0 * k);
    // Starts each title on a fresh page; the spacer's height is right only when the receipt begins
    // at the top.
    recibo.setNewPageBefore(true);
    reciboComServicos(recibo, e);
    // The compensation form sits at the foot of the page.
    const double sobra = r->page().printableMm().height() - (186.0 + 101.6) * k - 0.05;
    // With 292 mm printable at scale 1, the spacer is 292 - 287.6 - 0.05 = 4.35 mm. The 0.05 keeps
    // the three bands just under the page height, so rounding does not send the form to the next
    // page. When nothing is left the spacer is omitted and the form follows the receipt directly.
    if (sobra > 0)
        r->addBand(BandKind::Detail, u"espacoAteORodape"_s, sobra);
    Band &compensacao = r->addBand(BandKind::Detail, u"RLBandTituloServicos"_s, 101.6 * k);
    // A second grid for the form's own band, so its heights start again at 0.
    GradeDoBoleto g(compensacao, e.camposDaLinha(), k);
    desenharFicha(g, ficha(e), X, 0, W, e.logo(), 28);
    return r;
}

} // namespace vx::boleto
