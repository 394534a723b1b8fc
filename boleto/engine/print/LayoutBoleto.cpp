/*
 * Prepares a print run and builds the report for the chosen layout, with the standard A4 page
 * built here in full. The run maps report rows to titles, keeps the logo and scale, and hands out
 * the field rules that the bands' callbacks ask for. Building only places controls and callbacks;
 * the titles' texts are read later, while the report prints. The data source and the callbacks
 * point back to the run, so it must stay alive and in place until printing ends.
 */
#include "boleto/engine/print/Layouts.h"

#include "boleto/engine/print/LayoutComum_p.h"
#include "core/report/DataSource.h"

#include <QGuiApplication>
#include <QScreen>

namespace vx::boleto {

// Keeps pointers to both arguments, so they must outlive the run. The bank logo is loaded once
// here and shared by the bands.
ExecucaoDeImpressao::ExecucaoDeImpressao(const BoletoFCClass &impressao, const Boleto &boleto)
    : m_impressao(&impressao), m_boleto(&boleto)
{
    impressao.CarregaLogo(m_logo, boleto.banco().Numero());
    // The scale is NovaEscala over the screen's dots per inch: 120 on a 96 dpi screen enlarges by
    // 1.25. A zero or negative NovaEscala leaves the scale as it was.
    if (impressao.AlterarEscalaPadrao && impressao.NovaEscala > 0) {
        // Screens can be asked for only under a GUI application; with a console application, or
        // none, the cast gives null and 96 dpi is assumed.
        const QScreen *tela = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                  ? QGuiApplication::primaryScreen()
                                  : nullptr;
        const double ppp = tela ? tela->logicalDotsPerInch() : 96.0;
        m_escala = impressao.NovaEscala / (ppp > 0 ? ppp : 96.0);
    }
}

// A negative individual index means the whole batch; otherwise the report has one row.
int ExecucaoDeImpressao::quantidade() const
{
    return m_impressao->IndiceImprimirIndividual() >= 0 ? 1 : m_boleto->quantidadeDeTitulos();
}

// With individual index 4, row 0 prints title 4; without one, row and title index are the same.
int ExecucaoDeImpressao::indiceDoTitulo(int linha) const
{
    const int individual = m_impressao->IndiceImprimirIndividual();
    return individual >= 0 ? individual : linha;
}

// Built on the first request and reused afterwards, so bands printing the same title share one
// object and the barcode it remembers. A negative row counts as row 0.
const CamposDoBoleto &ExecucaoDeImpressao::campos(int linha) const
{
    const int i = indiceDoTitulo(linha < 0 ? 0 : linha);
    // Keyed by title index, not by row. The object sits behind a unique_ptr, so references already
    // handed out stay valid when other entries are added.
    auto &c = m_campos[i];
    if (!c)
        c = std::make_unique<CamposDoBoleto>(*m_impressao, *m_boleto, i);
    return *c;
}

CamposDaLinha ExecucaoDeImpressao::camposDaLinha() const
{
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // reference promised by CamposDaLinha would then point to a temporary.
    return [this](const vx::report::Context &ctx) -> const CamposDoBoleto & { return campos(ctx.row()); };
}

std::shared_ptr<vx::report::DataSource> ExecucaoDeImpressao::fonte() const
{
    // The row count is fixed when the source is created, so the individual index has to be set
    // before that. Whatever column is asked for, the answer is the title's index; the bands take
    // their texts from campos instead.
    return std::make_shared<vx::report::CallbackDataSource>(
        quantidade(), [this](int linha, const QString &) { return QVariant(indiceDoTitulo(linha)); });
}

// Kept apart from novoRelatorio, which leaves the margins alone, so a layout has to call this
// itself to get the configured ones.
void ExecucaoDeImpressao::ajustarMargens(vx::report::Report &r) const
{
    r.page().setMargins(m_impressao->MargemEsquerda, m_impressao->MargemSuperior, m_impressao->MargemDireita,
                        m_impressao->MargemInferior);
}

bool ExecucaoDeImpressao::mostraCIP() const
{
    const QString tipo = m_boleto->banco().perfil().tipoCobranca;
    return tipo == u"cobBradesco"_s || tipo == u"cobBradescoSICOOB"_s;
}

// The common start of a layout: paper, document title, author and one row per title to print. The
// source made here refers to this run, which therefore has to outlive the returned report.
std::unique_ptr<vx::report::Report> ExecucaoDeImpressao::novoRelatorio(vx::report::PageSetup papel) const
{
    auto r = std::make_unique<vx::report::Report>(papel);
    r->info().title = m_impressao->TituloRelatorio();
    r->info().author = m_impressao->SoftwareHouse;
    r->setDataSource(fonte());
    return r;
}

namespace {

constexpr double X = 8;   // left edge of the grid on the page
// The grid ends at 202 mm, which leaves 8 mm on each side of a 210 mm A4 sheet before margins and
// scale.
constexpr double W = 194; // grid width
constexpr double D = 50;  // width of the right-hand column

void caixasDeEntrega(GradeDoBoleto &g, double y)
{
    vx::boleto::caixasDeEntrega(g, X, y, u"Motivo de nao entrega. (Para uso da empresa entregadora)"_s,
                                {u"Recebemos o Titulo "_s, u"com as características acima"_s}, 2);
}

// The delivery receipt with full addresses: name and address share one cell, split by a line
// break, which is why these cells are 9 mm high with a 6.5 point font.
void bandaEntrega2(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.cabecalho(X, 0, W, e.logo(), u"imgBanco5"_s, u"txtNumeroBanco5"_s);
    g.texto(X + 62, 3, W - 62, 6, u"txtLinhaDigitavelComprovanteRec"_s, [](const C &c) { return c.LinhaDigitavel(); },
            11, Qt::AlignRight, true);
    g.fixo(X + 0.8, 10, 60, 3, u"Comprovante de Entrega"_s, 7, Qt::AlignLeft, true);
    double y = 13;
    g.celula(X, y, 100, 9, u"Beneficiário"_s, u"rlmCedente5"_s, [](const C &c) {
        const Cedente &d = c.titulo().componente().cedente();
        return c.LinhaCedente() + u'\n' + d.Logradouro + u" "_s + d.NumeroRes + u" - "_s + d.Complemento + u" "_s +
               d.Bairro + u", "_s + d.Cidade + u" / "_s + d.UF + u" - "_s + d.CEP;
    }, Qt::AlignLeft, false, 6.5);
    g.celula(X + 100, y, 44, 9, u"Agencia / Codigo Beneficiário"_s, u"txtCodigoCedente5"_s,
             [](const C &c) { return c.CodigoCedente(); });
    g.celula(X + 144, y, D, 9, u"Vencimento"_s, u"txtDataVencimento5"_s, [](const C &c) { return c.VencimentoSempre(); },
             Qt::AlignRight, true);
    y += 9;
    g.celula(X, y, 100, 9, u"Pagador"_s, u"rlmPagador5"_s, [](const C &c) {
        const Sacado &s = c.titulo().sacado;
        // The stored number's length picks the label: 11 characters give CPF, 14 give CNPJ.
        return s.NomeSacado + u" - "_s + (s.CNPJCPF.size() < 12 ? u"CPF: "_s : u"CNPJ: "_s) + c.DocumentoPagador() +
               u'\n' + c.EnderecoPagador();
    }, Qt::AlignLeft, false, 6.5);
    g.celula(X + 100, y, 44, 9, u"Nosso Número"_s, u"txtNossoNumero5"_s, [](const C &c) { return c.NossoNumero(); });
    g.celula(X + 144, y, D, 9, u"Valor do Documento"_s, u"txtValorDocumento5"_s,
             [](const C &c) { return c.ValorSempre(); }, Qt::AlignRight, true);
    y += 9;
    // Five cells of 38.8 mm. The next row divides the same five units as 2 + 1.5 + 1.5, so both
    // rows end at the grid's right edge.
    const double w5 = W / 5;
    g.celula(X, y, w5, 7, u"( - ) Desconto / Abatimento"_s, u"txtDesconto4"_s, [](const C &) { return QString(); });
    g.celula(X + w5, y, w5, 7, u"( + ) Mora / Multa / Juros"_s, u"txtMoraMulta5"_s, [](const C &) { return QString(); });
    g.celula(X + 2 * w5, y, w5, 7, u"( + ) Outros Acrescimos"_s, {}, [](const C &) { return QString(); });
    g.celula(X + 3 * w5, y, w5, 7, u"( = ) Valor Cobrado"_s, u"txtValorCobrado4"_s, [](const C &) { return QString(); });
    g.celula(X + 4 * w5, y, w5, 7, u"Espécie"_s, u"txtEspecie5"_s, [](const C &) { return u"R$"_s; });
    y += 7;
    g.celula(X, y, w5 * 2, 7, u"Data do Documento"_s, u"txtDataDocumento5"_s,
             [](const C &c) { return C::Data(c.titulo().DataDocumento); });
    g.celula(X + 2 * w5, y, w5 * 1.5, 7, u"Número do Documento"_s, u"txtNumeroDocumento5"_s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    g.celula(X + 3.5 * w5, y, w5 * 1.5, 7, u"Data do Processamento"_s, u"txtDataProcessamento5"_s,
             [](const C &c) { return c.DataProcessamento(); });
    y += 8;
    caixasDeEntrega(g, y);
    // Starts 6 mm left of the grid, so the scissors stand in the page's left border and the dotted
    // line runs from 7 to 204 mm, a little beyond the grid on both sides.
    g.corte(52.5, X - 6, W + 8);
}

// The PIX band: beneficiary at the top, then the amount and the code, once as text to copy and
// once as a QR code.
void bandaPix(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.texto(X, 2, 120, 5, u"txtCedentePix"_s, [](const C &c) { return c.titulo().componente().cedente().Nome.toUpper(); },
            10, Qt::AlignLeft, true);
    g.texto(X, 7, 120, 4, u"txtCNPJCedentePix"_s, [](const C &c) { return c.titulo().componente().cedente().CNPJCPF(); });
    g.texto(X, 11, 150, 4, u"txtEnderecoPIX"_s, [](const C &c) {
        const Cedente &d = c.titulo().componente().cedente();
        return d.Logradouro + u" "_s + d.NumeroRes + u" "_s + d.Complemento + u"  "_s + u"CEP: "_s + d.CEP + u",  "_s +
               d.Bairro + u", "_s + d.Cidade + u" "_s + d.UF;
    });
    g.linha(X, 16, X + W, 16, Qt::DotLine);
    g.fixo(X, 18, 100, 5, u"Pague esta cobrança com PIX"_s, 11, Qt::AlignLeft, true);
    g.fixo(X, 24, 60, 3, u"Valor do Documento"_s);
    g.texto(X, 27, 60, 6, u"txtValorPix"_s, [](const C &c) { return c.ValorPix(); }, 12, Qt::AlignLeft, true);
    vx::report::Label &copia = g.texto(X, 34, 150, 14, u"mmoCopiaeCola"_s, [](const C &c) { return c.Emv(); }, 6.5);
    auto campos = e.camposDaLinha();
    // The text hides on the same condition as the QR code, so the two appear or vanish together.
    // The heading and the amount have no such condition and print even when the title has no code.
    copia.setVisibleWhen([campos](const vx::report::Context &ctx) { return !campos(ctx).Emv().isEmpty(); });
    g.qrCode(X + W - 24, 18, 22.8, u"imgQRCodePix"_s);
    g.corte(51.5, X - 6, W + 8);
}

// The shorter delivery receipt, with names only and no addresses, so 7 mm rows are enough. It also
// carries the company's logo, which can differ from title to title and is therefore set while
// printing.
void bandaEntrega(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.cabecalho(X, 0, W, e.logo(), u"imgBanco4"_s, u"txtNumeroBanco4"_s);
    // The company's own logo, when its file exists.
    vx::report::ImageControl &emp = b.addImage(g.r(X + 150, 0, 40, 9));
    // The hook at the end of this function finds the image by this name; the two strings must stay
    // equal.
    emp.setName(u"imgLogoEmpresaBoleto"_s);
    g.fixo(X + 0.8, 10, 60, 3, u"Comprovante de Entrega"_s, 7, Qt::AlignLeft, true);
    double y = 13;
    g.celula(X, y, 100, 7, u"Beneficiário"_s, u"txtNomeCedente4"_s, [](const C &c) { return c.LinhaCedente(); });
    g.celula(X + 100, y, 44, 7, u"Agencia / Codigo Beneficiário"_s, u"txtCodigoCedente4"_s,
             [](const C &c) { return c.CodigoCedente(); });
    g.celula(X + 144, y, D, 7, u"Vencimento"_s, u"txtDataVencimento4"_s, [](const C &c) { return c.VencimentoSempre(); },
             Qt::AlignRight, true);
    y += 7;
    g.celula(X, y, 100, 7, u"Pagador"_s, u"txtNomeSacado4"_s, [](const C &c) { return c.titulo().sacado.NomeSacado; });
    g.celula(X + 100, y, 44, 7, u"Nosso Número"_s, u"txtNossoNumero4"_s, [](const C &c) { return c.NossoNumero(); });
    g.celula(X + 144, y, D, 7, u"Valor do Documento"_s, u"txtValorDocumento4"_s,
             [](const C &c) { return c.ValorSempre(); }, Qt::AlignRight, true);
    y += 7;
    g.celula(X, y, 100, 7, u"Local de Pagamento"_s, u"lblLocalPagto4"_s,
             [](const C &c) { return c.titulo().LocalPagamento.section(u'\n', 0, 0); });
    g.celula(X + 100, y, 30, 7, u"Número do Documento"_s, u"txtNumeroDocumento4"_s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    g.celula(X + 130, y, 14, 7, u"Espécie"_s, u"txtEspecie4"_s, [](const C &) { return u"R$"_s; });
    g.celula(X + 144, y, D, 7, u"Data do Processamento"_s, u"txtDataProcessamento4"_s,
             [](const C &c) { return c.DataProcessamento(); });
    y += 9;
    caixasDeEntrega(g, y);
    g.corte(52.5, X - 6, W + 8);
    // The hook runs long after this function has returned, so it keeps the address of the run
    // itself.
    const ExecucaoDeImpressao *ex = &e;
    b.setBeforePrint([ex](vx::report::BandEvent &ev) {
        auto *img = ev.band.control<vx::report::ImageControl>(u"imgLogoEmpresaBoleto"_s);
        // Runs before each printing of the band. A title whose file is missing sets a null image,
        // which also clears the logo left by the title before it.
        img->setImage(imagemDoArquivo(ex->campos(ev.context.row()).titulo().ArquivoLogoEmp));
    });
}

// The cells RLBand1 and RLBand2 share; `ficha` for the compensation form.
void corpoDoBoleto(GradeDoBoleto &g, const ExecucaoDeImpressao &e, bool ficha)
{
    // Both bands use the same control names with a different last digit, so names stay distinct
    // within the report. Names that do not follow this pattern are spelled out at their cells.
    const QString s = ficha ? u"3"_s : u"2"_s;
    const double wl = W - D;
    // The header ends at 9.5 mm. From here the rows add 8, 11, 8, 8, 30 and 16 mm, so the body
    // ends at 91 mm, and what the two bands draw below it depends on that sum.
    double y = 10;
    g.celula(X, y, wl, 8, u"Local de Pagamento"_s, ficha ? u"txtLocalPagamento3"_s : u"lblLocalPagto"_s,
             [](const C &c) { return c.titulo().LocalPagamento; }, Qt::AlignLeft, false, 7);
    g.celula(X + wl, y, D, 8, u"Vencimento"_s, u"txtDataVencimento"_s + s, [](const C &c) { return c.Vencimento(); },
             Qt::AlignRight, true, 9);
    y += 8;
    g.celula(X, y, wl, 11, u"Beneficiário"_s, ficha ? u"txtNomeCedente3"_s : u"txtNomeCedente2"_s,
             [](const C &c) { return c.LinhaCedente(); });
    // Second line of the beneficiary cell: it begins under the name and ends at 10.8 mm, just
    // inside the 11 mm frame.
    g.texto(X + 0.8, y + 6.3, wl - 1.6, 4.5, ficha ? u"txtEndCedente1"_s : u"txtEndCedente"_s,
            [](const C &c) { return c.EnderecoCedente(); }, 6.5);
    g.celula(X + wl, y, D, 11, ficha ? u"Agência / Código Beneficiário"_s : u"Agência / Código Beneficiário"_s,
             u"txtCodigoCedente"_s + s, [](const C &c) { return c.CodigoCedente(); }, Qt::AlignRight);
    y += 11;
    g.celula(X, y, 30, 8, u"Data do Documento"_s, u"txtDataDocumento"_s + s,
             [](const C &c) { return C::Data(c.titulo().DataDocumento); });
    g.celula(X + 30, y, 40, 8, ficha ? u"Número do Documento"_s : u"Numero do Documento"_s, u"txtNumeroDocumento"_s + s,
             [](const C &c) { return c.titulo().NumeroDocumento; });
    g.celula(X + 70, y, 20, 8, ficha ? u"Espécie Doc."_s : u"Especie Doc."_s, u"txtEspecieDoc"_s + s,
             [](const C &c) { return c.titulo().EspecieDoc; });
    g.celula(X + 90, y, 14, 8, u"Aceite"_s, u"txtAceite"_s + s, [](const C &c) { return c.Aceite(); });
    g.celula(X + 104, y, wl - 104, 8, u"Data do Processamento"_s, u"txtDataProcessamento"_s + s,
             [](const C &c) { return c.DataProcessamento(); });
    g.celula(X + wl, y, D, 8, u"Nosso Número"_s, u"txtNossoNumero"_s + s, [](const C &c) { return c.NossoNumero(); },
             Qt::AlignRight);
    y += 8;
    double x = X;
    // The form narrows this cell to make room for the 12 mm CIP cell that follows.
    const double uso = ficha ? 22 : 30;
    g.celula(x, y, uso, 8, u"Uso do Banco"_s, u"txtUsoBanco"_s + s, [](const C &c) { return c.titulo().UsoBanco; });
    x += uso;
    if (ficha) {
        // The CIP cell exists only for the two Bradesco collection types.
        if (e.mostraCIP()) {
            // Whether the cell exists is settled once, when the band is built, while its value is
            // read for each title. Other collection types get an empty frame of the same size, so
            // the grid has no gap.
            g.celula(x, y, 12, 8, u"CIP"_s, u"txtCIP1"_s, [](const C &c) { return c.titulo().componente().banco().CIP; });
        } else {
            g.moldura(x, y, 12, 8);
        }
        x += 12;
    }
    g.celula(x, y, 20, 8, u"Carteira"_s, u"txtCarteira"_s + s, [](const C &c) { return c.Carteira(); });
    x += 20;
    g.celula(x, y, 20, 8, ficha ? u"Espécie Moeda"_s : u"Especie"_s, u"txtEspecie"_s + s,
             [](const C &c) { return c.Especie(); });
    x += 20;
    // Quantity and value split what is left before the right-hand column: 35 mm each on the form,
    // where 74 of 144 mm are taken, and 37 mm each on the receipt, where 70 are.
    const double resto = (X + wl - x) / 2;
    g.celula(x, y, resto, 8, u"Quantidade"_s, u"txtQuantidade"_s + s, [](const C &) { return QString(); });
    g.celula(x + resto, y, resto, 8, u"Valor"_s, u"txtValorMoeda"_s + s, [](const C &) { return QString(); });
    g.celula(X + wl, y, D, 8, u"( = ) Valor do Documento"_s, u"txtValorDocumento"_s + s,
             [](const C &c) { return c.Valor(); }, Qt::AlignRight, true, 9);
    y += 8;
    // The label is resized to start below the caption. On the form it is 117 mm wide instead of
    // 142.4, so its text ends before the QR code, which begins at X + 119.
    g.celula(X, y, wl, 30, u"Instruções (Texto de responsabilidade do beneficiário.)"_s, u"txtInstrucoes"_s + s,
             [](const C &c) { return juntar(c.Instrucoes()); }, Qt::AlignLeft, false, 7.5)
        .setRect(g.r(X + 0.8, y + 3, ficha ? wl - 27 : wl - 1.6, 26));
    // The PIX layout already shows the QR code in its own band at the top, so the form does not
    // repeat it. The receipt has none.
    if (ficha && e.impressao().LayOut != BolLayOut::lPadraoPIX)
        g.qrCode(X + wl - 25, y + 3.5, 23.8, u"imgQrCodePixLayoutBoleto"_s);
    const QStringList direita{u"( - ) Desconto"_s, u"( - ) Outras Deducoes / Abatimento"_s,
                              u"( + ) Mora / Multa / Juros"_s, u"( + ) Outros Acrescimos"_s, u"( = ) Valor Cobrado"_s};
    // Matched by position with the captions above, so both lists need the same length and order;
    // an empty entry leaves that control unnamed.
    const QStringList nomes{u"txtDesconto"_s + s, {}, u"txtMoraMulta"_s + s, {}, u"txtValorCobrado"_s + s};
    // Five cells of 6 mm fill exactly the 30 mm of the instructions.
    for (int i = 0; i < direita.size(); ++i)
        g.celula(X + wl, y + i * 6, D, 6, direita[i], nomes[i], [](const C &) { return QString(); });
    y += 30;
    g.moldura(X, y, wl, 16);
    g.fixo(X + 0.8, y + 0.3, 20, 3, ficha ? u"Pagador"_s : u"Pagador:"_s);
    g.texto(X + 0.8, y + 2.8, wl - 1.6, 4, ficha ? u"txtNomePagador3"_s : u"txtNomePagador2"_s,
            [](const C &c) { return c.titulo().sacado.NomeSacado; }, 8, Qt::AlignLeft, true);
    g.texto(X + 0.8, y + 6.5, wl - 1.6, 4, ficha ? u"txtEndPagador3"_s : u"txtEndPagador2"_s,
            [](const C &c) { return c.EnderecoPagador(); }, 7);
    // One caption broken over two lines, to stand beside the guarantor's name and address.
    g.fixo(X + 0.8, y + 10.5, 14, 2.6, u"Beneficiário"_s);
    g.fixo(X + 0.8, y + 12.8, 14, 2.6, u"Final:"_s);
    g.texto(X + 15, y + 10.3, wl - 16, 3, u"txtNomeSacadorAval"_s + s, [](const C &c) { return c.LinhaAvalista(); }, 6.5);
    g.texto(X + 15, y + 13, wl - 16, 3, u"txtEndSacadorAval"_s + s, [](const C &c) { return c.EnderecoAvalista(); }, 6.5);
    // Two 8 mm cells match the 16 mm payer frame on their left.
    g.celula(X + wl, y, D, 8, u"CPF / CNPJ"_s, u"txtCpfCnpjPagador"_s + s, [](const C &c) { return c.DocumentoPagador(); });
    g.celula(X + wl, y + 8, D, 8, u"Código de Baixa"_s, u"txtCodigoBaixa"_s + s, [](const C &) { return QString(); });
}

// The payer's receipt: header, the shared body and, below it, the bank's guidance lines over the
// cut mark.
void bandaRecibo(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.cabecalho(X, 0, W, e.logo(), u"imgBanco2"_s, u"txtNumeroBanco2"_s);
    g.fixo(X + 100, 3, W - 100, 6, u"Recibo do Pagador"_s, 12, Qt::AlignRight, true);
    corpoDoBoleto(g, e, false);
    // The text is read at print time through a reference to the settings object, which must still
    // exist then.
    g.texto(X, 94, 100, 3, u"txtSwHousePadrao"_s,
            [&imp = e.impressao()](const C &) { return imp.SoftwareHouse; }, 5.5);
    g.fixo(X + W - 60, 94, 60, 3, u"Autenticação Mecânica"_s, 6, Qt::AlignRight);
    auto campos = e.camposDaLinha();
    // addLine takes points already scaled, so g.r serves here only to multiply the coordinates;
    // the zero sizes have no effect.
    vx::report::Line &barra = b.addLine(g.r(X + 30, 99, 0, 0).topLeft(), g.r(X + W - 30, 99, 0, 0).topLeft(), 0.15);
    barra.setName(u"rlBarraOrientbanco"_s);
    // Without guidance lines the rule would stand alone above a blank text, so it hides with them.
    barra.setVisibleWhen([campos](const vx::report::Context &ctx) { return !campos(ctx).Orientacoes().isEmpty(); });
    g.texto(X + 20, 100, W - 40, 8, u"txtOrientacoesBanco"_s, [](const C &c) { return juntar(c.Orientacoes()); }, 6.5,
            Qt::AlignHCenter);
    g.corte(110.5, X - 6, W + 8);
}

// The compensation form proper, with the digit line in the header and the barcode under the shared
// body.
void bandaFicha(Band &b, const ExecucaoDeImpressao &e)
{
    GradeDoBoleto g(b, e.camposDaLinha(), e.escala());
    g.cabecalho(X, 0, W, e.logo(), u"imgBanco3"_s, u"txtNumeroBanco3"_s);
    g.texto(X + 62, 3, W - 62, 6, u"txtLinhaDigitavel"_s, [](const C &c) { return c.LinhaDigitavel(); }, 11.5,
            Qt::AlignRight, true);
    corpoDoBoleto(g, e, true);
    g.fixo(X + W - 80, 89, 80, 3, u"Autenticação Mecânica - Ficha de Compensação"_s, 6, Qt::AlignRight);
    // Starts where the body ends and reaches 106.3 mm, inside the 109.3 mm band.
    g.codigoDeBarras(X + 5, 91, 15.3, u"imgCodigoBarra"_s);
}

} // namespace

// Builds the five bands whatever the layout and lets visibility choose among the three optional
// ones; a layout that matches none of them prints only the receipt and the form. Band heights are
// multiplied by the same scale as the grid inside them, so contents and bands grow together. At
// scale 1 the tallest combination is 53.7 + 112.4 + 109.3 = 275.4 mm, which leaves 21.6 mm of an
// A4 page for the top and bottom margins.
std::unique_ptr<vx::report::Report> montarLayoutBoleto(const ExecucaoDeImpressao &e)
{
    auto r = e.novoRelatorio(vx::report::PageSetup::a4());
    e.ajustarMargens(*r);
    const BolLayOut l = e.impressao().LayOut;
    const double k = e.escala();
    // At most one of the optional bands stands above the payer's receipt.
    Band &entrega2 = r->addBand(BandKind::Detail, u"rlbndComprovanteEntrega2"_s, 53.7 * k);
    entrega2.setVisible(l == BolLayOut::lPadraoEntrega2);
    bandaEntrega2(entrega2, e);
    Band &pix = r->addBand(BandKind::Detail, u"RLBandPix"_s, 52.9 * k);
    pix.setVisible(l == BolLayOut::lPadraoPIX);
    bandaPix(pix, e);
    Band &entrega = r->addBand(BandKind::Detail, u"RLBand4"_s, 53.7 * k);
    entrega.setVisible(l == BolLayOut::lPadraoEntrega);
    bandaEntrega(entrega, e);
    // Added before the form because bands print in the order they are added; this one has no
    // visibility condition.
    bandaRecibo(r->addBand(BandKind::Detail, u"RLBand1"_s, 112.4 * k), e);
    Band &ficha = r->addBand(BandKind::Detail, u"RLBand2"_s, 109.3 * k);
    bandaFicha(ficha, e);
    // One title to a page, whatever the margins.
    ficha.setNewPageAfter(true);
    return r;
}

// Picks the builder for the configured layout. A new layout needs its own case here, or it falls
// through to the standard page.
std::unique_ptr<vx::report::Report> montarLayout(const ExecucaoDeImpressao &e)
{
    switch (e.impressao().LayOut) {
    case BolLayOut::lCarne:
        return montarBoletoCarne(e);
    case BolLayOut::lReciboTopo:
        return montarBoletoReciboTopo(e);
    case BolLayOut::lFaturaDetal:
        return montarLayoutFaturaDetal(e);
    case BolLayOut::lPrestaServicos:
        return montarLayoutServicos(e);
    case BolLayOut::lTermica80mm:
        return montarLayoutTermica(e);
    case BolLayOut::lCarneA5:
        return montarLayoutCarneA5(e);
    // The delivery receipt and PIX variants arrive here too; montarLayoutBoleto tells them apart
    // by LayOut.
    default:
        return montarLayoutBoleto(e);
    }
}

} // namespace vx::boleto
