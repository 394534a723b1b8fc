/*
 * Builds the A4 invoice form of the boleto: a header, a free-text breakdown, the payer's receipt
 * and the compensation form on the front, and a mailing page for the back. montarLayoutFaturaDetal
 * adds one detail band per section, in printing order, and each is filled by its own function
 * through its own grid. Most texts come from callbacks on the title's fields, while what varies in
 * other ways (company logo, one font size, whether the back is printed) is settled in the bands'
 * before-print handlers. Those handlers keep a pointer to the ExecucaoDeImpressao, which must
 * therefore outlive the printing of the report.
 */
#include "boleto/engine/print/LayoutComum_p.h"

namespace vx::boleto {

namespace {

// The sections share the span from 8 to 202. D is the width of the right-hand column in the
// receipt.
constexpr double X = 8;
constexpr double W = 194;
constexpr double D = 45;

// Any kind of person other than pJuridica is labelled CPF.
QString rotuloDoPagador(const Sacado &s)
{
    return s.pessoa == Pessoa::pJuridica ? u"CNPJ: "_s : u"CPF: "_s;
}

// Draws the beneficiary at the top left, the payer in a frame from y = 16 to 33, and six boxes on
// the right that end at the same 33, inside a band of 34.1.
void cabecalhoDaFatura(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    // Placed without a picture, because the company logo belongs to the title; the before-print
    // handler finds this control by its name and fills it.
    b.addImage(g.r(X, 0, 40, 14)).setName(u"imgBancoTopDet"_s);
    g.texto(
        X + 42, 0.5, 84, 4, u"txtNomeCedenteTopDet"_s, [](const C &c) { return c.LinhaCedente(); }, 8, Qt::AlignLeft,
        true);
    g.texto(
        X + 42, 4.5, 84, 3.5, u"txtEnderecoCedenteTopDet"_s,
        [](const C &c) {
            const Cedente &d = c.titulo().componente().cedente();
            return d.Logradouro + u" "_s + d.NumeroRes + d.Complemento;
        },
        7);
    g.texto(
        X + 42, 8, 84, 3.5, u"txtCidadeCedenteTopDet"_s,
        [](const C &c) {
            const Cedente &d = c.titulo().componente().cedente();
            return u"CEP: "_s + d.CEP + u", "_s + d.Bairro + u", "_s + d.Cidade + u" - "_s + d.UF;
        },
        7);
    g.moldura(X, 16, 128, 17);
    g.fixo(X + 0.8, 16.3, 40, 2.6, u"Pagador"_s);
    g.texto(
        X + 0.8, 19, 126, 4, u"txtNomeSacadoTopDet"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; }, 8,
        Qt::AlignLeft, true);
    g.texto(
        X + 0.8, 23, 126, 3.5, u"txtEnderecoSacadoTopDet"_s,
        [](const C &c) {
            const Sacado &s = c.titulo().sacado;
            return s.Logradouro + u" "_s + s.Numero + s.Complemento;
        },
        7);
    g.texto(
        X + 0.8, 26.5, 126, 3.5, u"txtCidadeSacadoTopDet"_s,
        [](const C &c) {
            const Sacado &s = c.titulo().sacado;
            return u"CEP: "_s + s.CEP + u", "_s + s.Bairro + u", "_s + s.Cidade + u" - "_s + s.UF;
        },
        7);
    // The right-hand block starts at 138 and has two columns of 32, ending at 202 with the rest of
    // the page.
    const double xc = X + 130, wc = (W - 130) / 2;
    const struct
    {
        QString legenda, nome;
        TextoDoCampo valor;
    } celulas[] = {
        {u"Data do Documento"_s, u"txtDataDocumentoTopDet"_s,
         [](const C &c) { return C::Data(c.titulo().DataDocumento); }},
        {u"Competência"_s, u"txtCompetenciaTopDet"_s, [](const C &c) { return c.titulo().Competencia; }},
        {u"Valor do Documento"_s, u"txtValorDocumentoTopDet"_s, [](const C &c) { return c.ValorPix(); }},
        {u"Vencimento"_s, u"txtDataVencimentoTopDet"_s, [](const C &c) { return c.VencimentoSempre(); }},
        {u"Número do Documento"_s, u"txtNumeroDocumentoTopDet"_s,
         [](const C &c) { return c.titulo().NumeroDocumento; }},
        {u"Código de Baixa"_s, u"txtCodigoBaixaTopDet"_s, [](const C &c) { return c.NossoNumero(); }},
    };
    // Fills the grid from left to right, then down: i = 4 gives column 0 and row 2, so x = 138 and
    // y = 22. The division must stay in whole numbers and come before the product with 11, or odd
    // boxes would slip half a row. Indexes 2 and 3, amount and due date, are bold, so reordering
    // the array moves the emphasis; its length must match the 6.
    for (int i = 0; i < 6; ++i)
        g.celula(xc + (i % 2) * wc, (i / 2) * 11, wc, 11, celulas[i].legenda, celulas[i].nome, celulas[i].valor,
                 Qt::AlignRight, i == 2 || i == 3, 8.5);
    // A pointer is captured because the handler runs after this function has returned.
    const ExecucaoDeImpressao *ex = &e;
    b.setBeforePrint([ex](BandEvent &ev) {
        // The file is chosen from the row being printed, so consecutive titles can carry different
        // logos. The receipt and the form use e.logo() instead, which is handed over once while
        // the report is built.
        ev.band.control<vx::report::ImageControl>(u"imgBancoTopDet"_s)
            ->setImage(imagemDoArquivo(ex->campos(ev.context.row()).titulo().ArquivoLogoEmp));
    });
}

// The boxes are nested by number: the text ends at 95, the frame at 95.8 and the band at 96.3.
// Raise all three together, along with the band's term in the page sum of montarLayoutFaturaDetal.
void detalhamento(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.moldura(X, 0.5, W, 95.3);
    g.fixo(X + 0.8, 1, 80, 3.5, u"Detalhamento do Boleto:"_s, 8, Qt::AlignLeft, true);
    g.texto(
        X + 0.8, 5, W - 1.6, 90, u"txtDetalhamento"_s, [](const C &c) { return juntar(c.titulo().Detalhamento); }, 7.5);
}

// Used twice on purpose: as the callback that prints the line and in the before-print handler that
// measures it. Both must see the same string, or the font would be chosen for a text other than
// the printed one.
QString enderecoDoRecibo(const C &c)
{
    const Cedente &d = c.titulo().componente().cedente();
    return d.Logradouro + u" "_s + d.NumeroRes + u" "_s + d.Complemento + u"  "_s + u"CEP: "_s + d.CEP + u",  "_s +
           d.Bairro + u", "_s + d.Cidade + u" "_s + d.UF;
}

// Rows start at y = 10, 17, 26.5, 33.5 and 43.5, and the software line ends at 52.8, right on the
// cut line. The band is 53.7 high, so less than a millimetre is left for any growth.
void reciboDoPagador(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    // Left part of each row: 194 - 45 = 149, from 8 to 157. The due date, beneficiary code, bank
    // number and amount take the remaining 45.
    const double wl = W - D;
    g.cabecalho(X, 0, W, e.logo(), u"imgBancoRecPagDet"_s, u"txtNumeroBancoRecPagDet"_s);
    g.fixo(X + 100, 3, W - 100, 6, u"Recibo do Pagador"_s, 12, Qt::AlignRight, true);
    double y = 10;
    g.celula(
        X, y, wl, 7, u"Local de Pagamento"_s, u"txtLocalPagamentoRecPagDet"_s,
        [](const C &c) { return c.titulo().LocalPagamento; }, Qt::AlignLeft, false, 7);
    g.celula(
        X + wl, y, D, 7, u"Vencimento"_s, u"txtDataVencimentoRecPagDet"_s, [](const C &c) { return c.Vencimento(); },
        Qt::AlignRight, true, 9);
    y += 7;
    g.celula(
        X, y, wl, 9.5, u"Beneficiário"_s, u"txtNomeCedenteRecPagDet"_s, [](const C &c) { return c.LinhaCedente(); },
        Qt::AlignLeft, false, 7.5);
    // Lies in the lower part of the 9.5 mm beneficiary box, ending 9.4 below its top. The size 9
    // is only a starting value; the handler at the end of this function sets the font again for
    // each title.
    g.texto(X + 0.8, y + 5.8, wl - 1.6, 3.6, u"txtEndCedenteRecPagDet"_s, enderecoDoRecibo, 9);
    g.celula(
        X + wl, y, D, 9.5, u"Agencia / Codigo Beneficiário"_s, u"txtCodigoCedenteRecPagDet"_s,
        [](const C &c) { return c.CodigoCedente(); }, Qt::AlignRight);
    y += 9.5;
    const double q = wl / 4;
    g.celula(X, y, q, 7, u"Data do Documento"_s, u"txtDataDocRecPagDet"_s,
             [](const C &c) { return C::Data(c.titulo().DataDocumento); });
    g.celula(X + q, y, q, 7, u"Número do Documento"_s, u"txtNumeroDocRecPagDet"_s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    g.celula(X + 2 * q, y, q, 7, u"Espécie Doc."_s, u"txtEspecieDocRecPagDet"_s,
             [](const C &c) { return c.titulo().EspecieDoc; });
    g.celula(X + 3 * q, y, q, 7, u"Carteira"_s, u"txtCarteiraRecPagDet"_s,
             [](const C &c) { return c.CarteiraGravada(); });
    g.celula(
        X + wl, y, D, 7, u"Nosso Número"_s, u"txtNossoNumeroRecPagDet"_s, [](const C &c) { return c.NossoNumero(); },
        Qt::AlignRight);
    y += 7;
    // Name, label and document number are joined into one text, since this row has no box of its
    // own for the number.
    g.celula(
        X, y, wl, 10, u"Pagador"_s, u"txtNomePagadorRecPagDet"_s,
        [](const C &c) {
            const Sacado &s = c.titulo().sacado;
            return s.NomeSacado + u"  "_s + rotuloDoPagador(s) + c.DocumentoPagador();
        },
        Qt::AlignLeft, true, 7.5);
    g.texto(
        X + 0.8, y + 6.3, wl - 1.6, 3.5, u"txtEndPagadorRecPagDet"_s,
        [](const C &c) {
            const Sacado &s = c.titulo().sacado;
            return s.Logradouro + u" "_s + s.Numero + s.Complemento + u"  CEP: "_s + s.CEP + u", "_s + s.Bairro +
                   u", "_s + s.Cidade + u" "_s + s.UF;
        },
        7);
    g.celula(
        X + wl, y, D, 10, u"Valor do Documento"_s, u"txtValorDocumentoRecPagDet"_s,
        [](const C &c) { return c.Valor(); }, Qt::AlignRight, true, 9);
    y += 10;
    // Three boxes of about 49.67 fill the left part; none has a callback, so they carry captions
    // without values.
    const double t = wl / 3;
    g.celula(X, y, t, 6.5, u"( - ) Desconto / Abatimento"_s, u"txtDescontoRecPagDet"_s, {});
    g.celula(X + t, y, t, 6.5, u"( + ) Mora / Multa / Juros"_s, u"txtMoraMultaRecPagDet"_s, {});
    g.celula(X + 2 * t, y, t, 6.5, u"( = ) Valor Cobrado"_s, u"txtValorCobradoRecPagDet"_s, {});
    g.fixo(X + wl, y + 1, D, 3, u"Autenticação Mecânica"_s, 6, Qt::AlignRight);
    y += 6.5;
    // Refers to the impressao() object itself, so it must still exist when the callback runs.
    g.texto(
        X, y + 0.3, 100, 2.5, u"txtSwHouseFaturaDetail"_s,
        [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 5);
    g.corte(52.8, X - 6, W + 8);
    // A long address takes a smaller font so that it stays on its line.
    const ExecucaoDeImpressao *ex = &e;
    // Copied into the handler because this local is gone by the time the band prints. It is needed
    // there since the font is set directly on the label, not through the grid.
    const double k = e.escala();
    b.setBeforePrint([ex, k](BandEvent &ev) {
        // The length counts UTF-16 units and includes the 15 characters of fixed separators and
        // CEP label. Fields adding up to 58 give 73 and keep size 9; 59 give 74 and drop to 8. The
        // font is set in both cases, because the label is reused from title to title and would
        // otherwise stay small after one long address.
        const QString endereco = enderecoDoRecibo(ex->campos(ev.context.row()));
        ev.band.control<vx::report::Label>(u"txtEndCedenteRecPagDet"_s)
            ->setFont(GradeDoBoleto::fonte((endereco.size() >= 74 ? 8 : 9) * k));
    });
}

// Describes the form that desenharFicha draws in the last band of the front page. Vencimento(),
// Valor() and NossoNumero() are the same calls the receipt makes, so the two parts agree once they
// are cut apart; the header's due date and amount come from VencimentoSempre() and ValorPix()
// instead.
FichaDeCompensacao ficha(const ExecucaoDeImpressao &e)
{
    FichaDeCompensacao f;
    f.nomeLogo = u"imgBancoDet"_s;
    f.nomeCodigo = u"txtNumeroBancoDet"_s;
    f.nomeLinha = u"txtLinhaDigitavelDet"_s;
    f.local =
        cel(u"Local de Pagamento"_s, u"txtLocalPagamentoDet"_s, [](const C &c) { return c.titulo().LocalPagamento; });
    f.vencimento = cel(u"Vencimento"_s, u"txtDataVencimentoDet"_s, [](const C &c) { return c.Vencimento(); });
    f.cedente = cel(u"Beneficiário"_s, u"txtNomeCedenteDet"_s, [](const C &c) { return c.LinhaCedente(); });
    f.enderecoCedente = cel({}, u"txtEndCedenteDet"_s, [](const C &c) {
        const Cedente &d = c.titulo().componente().cedente();
        return d.Logradouro + u" "_s + d.NumeroRes + u" "_s + d.Complemento + u" "_s + u"CEP: "_s + d.CEP + u", "_s +
               d.Bairro + u", "_s + d.Cidade + u" "_s + d.UF;
    });
    f.codigoCedente =
        cel(u"Agência / Código Cedente"_s, u"txtCodigoCedenteDet"_s, [](const C &c) { return c.CodigoCedente(); });
    f.documento = {cel(u"Data do Documento"_s, u"txtDataDocumentoDet"_s,
                       [](const C &c) { return C::Data(c.titulo().DataDocumento); }),
                   cel(u"Número do Documento"_s, u"txtNumeroDocumentoDet"_s,
                       [](const C &c) { return c.titulo().NumeroDocumento; }),
                   cel(u"Espécie Doc."_s, u"txtEspecieDocDet"_s, [](const C &c) { return c.titulo().EspecieDoc; }),
                   cel(u"Aceite"_s, u"txtAceiteDet"_s, [](const C &c) { return c.Aceite(); }),
                   cel(u"Data do Processamento"_s, u"txtDataProcessamentoDet"_s,
                       [](const C &c) { return c.DataProcessamento(); })};
    f.nossoNumero = cel(u"Nosso Número"_s, u"txtNossoNumeroDet"_s, [](const C &c) { return c.NossoNumero(); });
    f.moeda = {cel(u"Uso do Banco"_s, u"txtUsoBancoDet"_s, [](const C &c) { return c.titulo().UsoBanco; })};
    // Asked once while the report is built, so all titles in it get the same row: six boxes with
    // CIP, five without. It has to come between these appends to stand before the wallet.
    if (e.mostraCIP())
        f.moeda << cel(u"CIP"_s, u"txtCIP3"_s, [](const C &c) { return c.titulo().componente().banco().CIP; });
    // The receipt above shows the same stored wallet.
    f.moeda << cel(u"Carteira"_s, u"txtCarteiraRecPagDet2"_s, [](const C &c) { return c.CarteiraGravada(); })
            << cel(u"Espécie"_s, u"txtEspecieDet"_s, [](const C &c) { return c.Especie(); })
            << cel(u"Quantidade"_s, u"txtQuantidadeDet"_s) << cel(u"Valor"_s, u"txtValorMoedaDet"_s);
    f.valorDocumento =
        cel(u"( = ) Valor do Documento"_s, u"txtValorDocumentoDet"_s, [](const C &c) { return c.Valor(); });
    f.instrucoes = cel(u"Instruções - Texto de responsabilidade do beneficiário."_s, u"txtInstrucoesDet"_s,
                       [](const C &c) { return juntar(c.Instrucoes()); });
    f.nomeQrCode = u"imgQrCodePixFaturaDetail"_s;
    f.ladoQrCode = 21.2;
    // Four boxes in this layout, with other additions on a line of their own between the fine and
    // the amount charged.
    f.direita = {cel(u"( - ) Desconto / Abatimento"_s, u"txtDescontoDet"_s),
                 cel(u"( + ) Mora / Multa"_s, u"txtMoraMultaDet"_s),
                 cel(u"( + ) Outros Acrescimos"_s, u"txtOutrosAcrescimosDet"_s),
                 cel(u"( = ) Valor Cobrado"_s, u"txtValorCobradoDet"_s)};
    f.pagador = cel(u"Pagador"_s, u"txtNomeSacadoDet"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; });
    // Street and town go in two separate controls, one line each.
    f.enderecoPagador = {cel({}, u"txtEnderecoSacadoDet"_s, [](const C &c) { return c.RuaDoPagador(); }),
                         cel({}, u"txtCidadeSacadodet"_s, [](const C &c) { return c.CepECidadeDoPagador(); })};
    f.documentoPagador =
        cel(u"CPF / CNPJ"_s, u"txtCpfCnpjSacadoDet"_s, [](const C &c) { return c.DocumentoPagador(); });
    // Only the guarantor's name is given; enderecoAvalista stays at its default.
    f.avalista = cel(u"Beneficiário Final:"_s, u"txtSacadorAvalistaDet"_s,
                     [](const C &c) { return c.titulo().sacado.Avalista.NomeAvalista; });
    f.codigoBaixa = cel(u"Código de Baixa"_s, u"txtCodigoBaixaDet"_s);
    f.autenticacao = u"Autenticação Mecânica - Ficha de Compensação"_s;
    f.nomeBarras = u"imgCodigoBarraDet"_s;
    return f;
}

// The mailing back page: folded in three, the payer as recipient and the
// beneficiary as sender.
void verso(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    b.addImage(g.r(X, 4, 40, 16)).setName(u"imgVersoBancoTopDet"_s);
    g.texto(
        X + 44, 8, 100, 6, u"txtEmpNome"_s,
        [](const C &c) { return c.titulo().componente().cedente().FantasiaCedente; }, 12, Qt::AlignLeft, true);
    g.linha(X - 6, 92, X + W + 2, 92, Qt::DotLine);
    g.moldura(X + 20, 110, 150, 40);
    // Control names and callbacks are two lists paired by index, in the order name, street,
    // district, town, postal code. Insert or remove an entry in both, and adjust the loop's limit.
    const QStringList destinatario{u"txtDestinatarioNome"_s, u"txtDestinatarioEndereco"_s, u"txtDestinatarioBairro"_s,
                                   u"txtDestinatarioCidade"_s, u"txtDestinatarioCEP"_s};
    const TextoDoCampo dest[] = {
        [](const C &c) { return c.titulo().sacado.NomeSacado; },
        [](const C &c) {
            const Sacado &s = c.titulo().sacado;
            return s.Logradouro + u"  "_s + s.Numero + u"  "_s + s.Complemento;
        },
        [](const C &c) { return c.titulo().sacado.Bairro; },
        [](const C &c) { return c.titulo().sacado.Cidade + u" "_s + c.titulo().sacado.UF; },
        [](const C &c) { return c.titulo().sacado.CEP; },
    };
    // Lines are 6.5 apart, from 114 to 140, and the last ends at 146, inside the frame that closes
    // at 150. Only the name, at index 0, is larger and bold.
    for (int i = 0; i < 5; ++i)
        g.texto(X + 24, 114 + i * 6.5, 142, 6, destinatario[i], dest[i], i == 0 ? 11 : 10, Qt::AlignLeft, i == 0);
    g.linha(X - 6, 191, X + W + 2, 191, Qt::DotLine);
    b.addImage(g.r(X, 196, 40, 16)).setName(u"imgVersoBancoTopDet2"_s);
    g.texto(
        X + 44, 200, 100, 6, u"txtEmpNome2"_s,
        [](const C &c) { return c.titulo().componente().cedente().FantasiaCedente; }, 12, Qt::AlignLeft, true);
    g.moldura(X, 216, 100, 32);
    g.fixo(X + 1, 217, 40, 3.5, u"Remetente"_s, 8, Qt::AlignLeft, true);
    // Paired by index with the callbacks below, as for the recipient; the first line also carries
    // the telephone.
    const QStringList remetente{u"txtRemententeNome"_s, u"txtRemetenteEndereco"_s, u"txtRemetenteBairro"_s,
                                u"txtRemetenteCidade"_s, u"txtRemetenteCep"_s};
    const TextoDoCampo rem[] = {
        [](const C &c) {
            const Cedente &d = c.titulo().componente().cedente();
            return d.FantasiaCedente + u"  "_s + d.Telefone;
        },
        [](const C &c) {
            const Cedente &d = c.titulo().componente().cedente();
            return d.Logradouro + u" "_s + d.NumeroRes + u" "_s + d.Complemento;
        },
        [](const C &c) { return c.titulo().componente().cedente().Bairro; },
        [](const C &c) {
            return c.titulo().componente().cedente().Cidade + u" "_s + c.titulo().componente().cedente().UF;
        },
        [](const C &c) { return c.titulo().componente().cedente().CEP; },
    };
    for (int i = 0; i < 5; ++i)
        g.texto(X + 1, 221.5 + i * 5, 98, 4.5, remetente[i], rem[i], 8);
    // The postal block takes what is left of the width beside the sender's frame: from 114, 88
    // wide, to 202.
    const double xc = X + 106, wc = W - 106;
    g.moldura(xc, 216, wc, 56);
    g.fixo(xc + 1, 217, wc - 2, 3.5, u"Para uso dos Correios"_s, 8, Qt::AlignLeft, true);
    const QStringList motivos{u"Mudou-se"_s,
                              u"Endereço insuficiente"_s,
                              u"Desconhecido"_s,
                              u"Não existe o nº indicado"_s,
                              u"Recusado"_s,
                              u"Não procurado"_s,
                              u"Ausente"_s,
                              u"Falecido"_s,
                              u"Inf. escrita pelo porteiro / síndico"_s};
    // Two columns of tick boxes, 44 apart, with 5 mm between rows. The ninth reason, i = 8, lands
    // in column 0 of row 4 at y = 242. A tenth would fit beside it, but an eleventh would start at
    // 247 and run into the text at 249.
    for (int i = 0; i < motivos.size(); ++i) {
        const double yy = 222 + (i / 2) * 5, xx = xc + 1 + (i % 2) * (wc / 2);
        g.moldura(xx, yy, 3, 3);
        g.fixo(xx + 4, yy, wc / 2 - 5, 3.5, motivos[i], 6.5);
    }
    g.fixo(xc + 1, 249, wc - 2, 3.5, u"Reintegrado ao Serviço Postal em:"_s, 6.5);
    g.fixo(xc + 1, 253, 30, 3.5, u"/     /"_s, 8);
    g.linha(xc + 1, 266, xc + wc - 2, 266);
    g.fixo(xc + 1, 267, wc - 2, 3.5, u"Responsável / Visto"_s, 6.5);
    const ExecucaoDeImpressao *ex = &e;
    b.setBeforePrint([ex](BandEvent &ev) {
        const Titulo &t = ex->campos(ev.context.row()).titulo();
        // Only the titles that ask for it get a back page.
        ev.print = t.Verso;
        // Leaves before the logo file is read, so a title without a back page costs no image load.
        if (!t.Verso)
            return;
        // Loaded once and set on both images, the one in the top third and the one above the
        // sender.
        const QImage logo = imagemDoArquivo(t.ArquivoLogoEmp);
        ev.band.control<vx::report::ImageControl>(u"imgVersoBancoTopDet"_s)->setImage(logo);
        ev.band.control<vx::report::ImageControl>(u"imgVersoBancoTopDet2"_s)->setImage(logo);
    });
}

} // namespace

// The front consists of four sections of fixed height plus a spacer. The order of the addBand
// calls is the order on the page, so the spacer has to be created between the breakdown and the
// receipt.
std::unique_ptr<vx::report::Report> montarLayoutFaturaDetal(const ExecucaoDeImpressao &e)
{
    auto r = e.novoRelatorio(vx::report::PageSetup::a4());
    // Must come before the printable height is read further down, or the spacer would be computed
    // for the wrong margins.
    e.ajustarMargens(*r);
    const double k = e.escala();
    // Every title starts a page of its own.
    Band &cabecalho = r->addBand(BandKind::Detail, u"RLBandReciboPagDetal"_s, 34.1 * k);
    cabecalho.setNewPageBefore(true);
    cabecalhoDaFatura(cabecalho, e);
    detalhamento(r->addBand(BandKind::Detail, u"RLBandDetalhamento"_s, 96.3 * k), e);
    // The receipt and the compensation form sit at the foot of the page.
    const double util = r->page().printableMm().height();
    // The four terms are the heights of the front bands and must be kept equal to them; they add
    // up to 286.8. With 292 mm printable, scale 1 leaves 292 - 286.8 - 0.05 = 5.15, and scale 0.9
    // leaves 33.83. The result is already in page millimetres, so it is not multiplied by k again.
    // The 0.05 keeps the total just under the page height, so that the form is not pushed to the
    // next page.
    const double sobra = util - (34.1 + 96.3 + 53.7 + 102.7) * k - 0.05;
    // With nothing left over no spacer is added, and the receipt follows the breakdown directly.
    if (sobra > 0)
        r->addBand(BandKind::Detail, u"espacoAteORodape"_s, sobra);
    Band &recibo = r->addBand(BandKind::Detail, u"RLBand6"_s, 53.7 * k);
    reciboDoPagador(recibo, e);
    Band &compensacao = r->addBand(BandKind::Detail, u"RLBand8"_s, 102.7 * k);
    GradeDoBoleto g(compensacao, e.camposDaLinha(), k);
    desenharFicha(g, ficha(e), X, 0, W, e.logo(), 29);
    // The back page is a detail band like the others, so it comes right after its own title's
    // front; the handler set in verso decides per title whether it prints. Its height is not part
    // of the sum above because it starts a new page.
    Band &costas = r->addBand(BandKind::Detail, u"rlVerso"_s, 277.5 * k);
    costas.setNewPageBefore(true);
    verso(costas, e);
    return r;
}

} // namespace vx::boleto
