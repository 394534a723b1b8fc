// The built-in DANFCe: the consumer's receipt of an NFC-e on a roll, in the
// sections of the receipt-printer DANFCe (header, title, messages, items,
// totals, payments and change, consultation address and key, consumer,
// identification and protocol, QR code, taxes, messages of the authority).
#include "fiscal/nfe/danfe/ModelosFR.h"

#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEClass.h"

#include "core/report/Report.h"

namespace vx::nfe::modelos {

using namespace Qt::StringLiterals;
using vx::report::Band;
using vx::report::BandKind;
using vx::report::Context;

namespace {

// An inch is 25.4 mm and 96 pixels, so a roll of 302 pixels is about 79.9 mm wide.
constexpr double MmPorPixel = 25.4 / 96.0;
constexpr double LadoQRCode = 36;   // mm: readable from a phone at a counter
// Shared by the item heading, the item rows, the totals and the payments, so that their amounts
// stand in one column.
constexpr double LarguraValor = 24; // mm of the value column

// Pads without cutting: 7 gives "007", 1234 stays "1234".
QString comTresDigitos(int n) { return u"%1"_s.arg(n, 3, 10, QLatin1Char('0')); }

} // namespace

// Builds the bands from top to bottom of the receipt. Texts read through t, moeda or numero are
// fixed during this call, so the datasets of dm must be filled beforehand; only the item band
// reads its fields row by row, through the callbacks given to its controls.
std::unique_ptr<vx::report::Report> DANFCe(const TVIVoNFeFRClass &dm)
{
    // Null when the owner is another kind of DANFE; the roll then takes the default width and the
    // items get no discount and surcharge row.
    const auto *danfce = dynamic_cast<const TVIVoNFeDANFCEClass *>(&dm.Owner());
    const int bobina = danfce ? danfce->LarguraBobina : 302;
    const double larguraPapel = bobina * MmPorPixel;
    // Margins of the roll itself; the component's own replace them when set.
    auto r = std::make_unique<vx::report::Report>(
        vx::report::PageSetup::roll(larguraPapel).setMargins(2, 2, 2, 2));
    r->info().title = u"DANFCe"_s;
    // The width the bands use: the component's side margins are known here.
    const TVIVoDFeDANFeReport &o = dm.Owner();
    // Zero or a negative margin counts as not set and falls back to the 2 mm given to the page
    // above. Both places must agree, or the bands would no longer match the printable width.
    const double esquerda = o.MargemEsquerda > 0 ? o.MargemEsquerda : 2;
    const double direita = o.MargemDireita > 0 ? o.MargemDireita : 2;
    // With the default roll and margins this is about 75.9 mm; everything below is centred or
    // split over it.
    const double w = larguraPapel - esquerda - direita;

    const QFont normal = fonte(7);
    const QFont negrito = fonte(7, true);
    const QFont pequena = fonte(6);
    const QFont titulo = fonte(8, true);
    auto t = [&](const char *ds, const char *campo) { return texto(dm, ds, campo); };

    // Logo (visible only with a logo, by the before-print rules).
    Band &logo = r->addBand(BandKind::Title, u"ReportTitle1"_s, 22);
    // Centred, with 1 mm free above and below inside the 22 mm band.
    vx::report::ImageControl &img = logo.addImage({(w - 40) / 2, 1, 40, 20});
    img.setName(u"ImgLogo"_s);
    const TDataSetFR *parametros = dm.DataSet(u"Parametros"_s);
    img.loadData(parametros->Valor(u"LogoCarregado"_s).toByteArray());

    // Issuer.
    TPilha emitente(r->addBand(BandKind::Title, u"Emitente"_s, 1), w);
    emitente.linha(t("Emitente", "XNome"), titulo, Qt::AlignHCenter, u"EmitenteNome"_s);
    emitente.linha(u"CNPJ: "_s + t("Emitente", "CNPJ") + u"  I.E.: "_s + t("Emitente", "IE"), normal,
                   Qt::AlignHCenter);
    emitente.linha(t("Emitente", "DADOS_ENDERECO"), normal, Qt::AlignHCenter);

    // Title and the messages of homologation and contingency.
    TPilha cabecalho(r->addBand(BandKind::Title, u"Titulo"_s, 1), w);
    cabecalho.espaco(1);
    cabecalho.linha(u"Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"_s, negrito, Qt::AlignHCenter);
    // Kept for the whole call: a message that is not empty gets a band here and is repeated after
    // the protocol. Without one, neither band exists.
    const QString mensagemFiscal = t("Identificacao", "MensagemFiscal");
    if (!mensagemFiscal.isEmpty()) {
        TPilha m(r->addBand(BandKind::Title, u"MensagemFiscal"_s, 1), w);
        m.espaco(1);
        m.linha(mensagemFiscal, negrito, Qt::AlignHCenter, u"MensagemFiscal"_s);
    }
    TPilha via(r->addBand(BandKind::Title, u"ChildContingenciaCabecalho"_s, 1), w);
    via.linha(t("Parametros", "DescricaoViaEstabelec"), negrito, Qt::AlignHCenter, u"ViaEstabelecimento"_s);

    // Items.
    auto itens = dm.DataSet(u"DadosProdutos"_s)->Fonte();
    // Sets the rows the Detail band runs over; the payments are not bound this way but written out
    // by a loop.
    r->setDataSource(itens);
    // Without items the column heading is left out, while the Detail band is still added.
    if (itens && itens->rowCount() > 0) {
        Band &colunas = r->addBand(BandKind::ColumnHeader, u"CabecalhoItens"_s, 4);
        colunas.addLabel({0, 0.5, w - LarguraValor, 3}, u"# Código Descrição Qtde Un Valor unit."_s)
            .setFont(pequena);
        colunas.addLabel({w - LarguraValor, 0.5, LarguraValor, 3}, u"Valor total"_s)
            .setFont(pequena)
            .setAlignment(Qt::AlignRight);
        colunas.addLine({0, 3.8}, {w, 3.8}, 0.1);
    }
    Band &item = r->addBand(BandKind::Detail, u"Itens"_s, 1);
    TPilha linhasItem(item, w);
    // Created empty and filled for each row. The callbacks of this band capture nothing, so they
    // do not depend on dm or on locals of this function after it returns; keep it so when adding
    // one.
    linhasItem.linha({}, pequena, Qt::AlignLeft, u"ItemDescricao"_s)
        .setText([](const Context &c) {
            // Rows count from zero, so the first item is numbered 001.
            return comTresDigitos(c.row() + 1) + u' ' + c.value(u"CProd"_s).toString() + u' ' +
                   limpar(c.value(u"DescricaoProduto"_s).toString());
        });
    const TPilha::TColunas valores = linhasItem.colunas({}, {}, pequena, LarguraValor);
    // Right-aligned to bring the calculation next to its result, as in "2,00 UN X 5,00" beside
    // "10,00".
    valores.esquerda.setAlignment(Qt::AlignRight | Qt::AlignTop).setText([](const Context &c) {
        return c.value(u"Quantidade"_s).toString() + u' ' + c.value(u"Unidade"_s).toString() + u" X "_s +
               c.value(u"ValorUnitario"_s).toString();
    });
    valores.direita.setText([](const Context &c) { return c.value(u"VProd"_s).toString(); });
    if (danfce && danfce->ImprimeDescAcrescItem) {
        const TPilha::TColunas ajustes = linhasItem.colunas({}, {}, pequena, LarguraValor);
        // The fields are compared as formatted text, so zero is recognised only as exactly "0,00".
        // If their number of decimals changes in the dataset, these comparisons and the ones below
        // must change with it.
        auto temAjuste = [](const Context &c) {
            return c.value(u"ValorDescontos"_s).toString() != u"0,00" ||
                   c.value(u"ValorAcrescimos"_s).toString() != u"0,00";
        };
        ajustes.esquerda.setAlignment(Qt::AlignRight | Qt::AlignTop).setText([](const Context &c) {
            QStringList partes;
            // Each part is added on its own, so an item with only a discount shows no surcharge
            // and no stray separator.
            if (c.value(u"ValorDescontos"_s).toString() != u"0,00")
                partes << u"Desconto -"_s + c.value(u"ValorDescontos"_s).toString();
            if (c.value(u"ValorAcrescimos"_s).toString() != u"0,00")
                partes << u"Acréscimo +"_s + c.value(u"ValorAcrescimos"_s).toString();
            return partes.join(u"  "_s);
        });
        // Both halves take the same condition; otherwise the net value could stand without its
        // explanation.
        ajustes.esquerda.setVisibleWhen(temAjuste);
        ajustes.direita.setVisibleWhen(temAjuste);
        ajustes.direita.setText([](const Context &c) { return c.value(u"ValorLiquido"_s).toString(); });
    }

    // Totals.
    TPilha totais(r->addBand(BandKind::Summary, u"Totais"_s, 1), w);
    totais.espaco(1);
    totais.colunas(u"Qtde. total de itens"_s, comTresDigitos(int(numero(dm, "Parametros", "QtdeItens"))), normal,
                   LarguraValor);
    // Goods and services are totalled in separate datasets: 100 of goods and 50 of services print
    // 150,00. Each is turned into Currency before the sum, so the addition is not done on binary
    // fractions.
    const vx::Currency valorTotal = vx::Currency::fromDouble(numero(dm, "CalculoImposto", "VProd")) +
                                    vx::Currency::fromDouble(numero(dm, "ISSQN", "vSERV"));
    totais.colunas(u"Valor total R$"_s, FormatarMoeda(valorTotal), normal, LarguraValor);
    if (numero(dm, "CalculoImposto", "VDesc") > 0)
        totais.colunas(u"Desconto R$"_s, u"-"_s + moeda(dm, "CalculoImposto", "VDesc"), normal, LarguraValor);
    // Other expenses, insurance and freight share one row: 5, 2 and 10 print as +17,00. The row is
    // left out when they add up to zero, as the discount row is without a discount.
    const double acrescimos = numero(dm, "CalculoImposto", "VOutro") + numero(dm, "CalculoImposto", "VSeg") +
                              numero(dm, "CalculoImposto", "VFrete");
    if (acrescimos > 0)
        totais.colunas(u"Acréscimos R$"_s, u"+"_s + FormatarMoeda(vx::Currency::fromDouble(acrescimos)), normal,
                       LarguraValor);
    // Read from the document's own total, not worked out from the rows above, so a change to those
    // rows does not alter it.
    totais.colunas(u"Valor a Pagar R$"_s, moeda(dm, "CalculoImposto", "VNF"), negrito, LarguraValor);

    // Payments and change ("Troco R$" is the last row of the dataset).
    TPilha pagamentos(r->addBand(BandKind::Summary, u"Pagamentos"_s, 1), w);
    pagamentos.espaco(1);
    pagamentos.colunas(u"FORMA DE PAGAMENTO"_s, u"VALOR PAGO R$"_s, negrito, LarguraValor);
    // The change needs no code of its own: being a row of the dataset, it prints in the same two
    // columns as the payments.
    for (int i = 0; i < linhas(dm, "Pagamento"); ++i)
        pagamentos.colunas(texto(dm, "Pagamento", "tPag", i).trimmed(), moeda(dm, "Pagamento", "vPag", i), normal,
                           LarguraValor);

    // Consultation address and the key in groups of four.
    TPilha consulta(r->addBand(BandKind::Summary, u"Consulta"_s, 1), w);
    consulta.espaco(1.5);
    consulta.linha(u"Consulte pela Chave de Acesso em"_s, negrito, Qt::AlignHCenter);
    consulta.linha(t("Identificacao", "URL"), normal, Qt::AlignHCenter, u"URLConsulta"_s);
    // Printed as the dataset delivers it; the grouping of the digits is not done here.
    consulta.linha(t("Identificacao", "Chave"), negrito, Qt::AlignHCenter, u"ChaveAcesso"_s);

    // Consumer.
    TPilha consumidor(r->addBand(BandKind::Summary, u"Consumidor"_s, 1), w);
    consumidor.espaco(1.5);
    consumidor.linha(t("Destinatario", "Consumidor"), normal, Qt::AlignHCenter, u"Consumidor"_s);

    // Identification and protocol.
    TPilha identificacao(r->addBand(BandKind::Summary, u"Identificacao"_s, 1), w);
    identificacao.espaco(1.5);
    identificacao.linha(u"NFC-e nº "_s + t("Identificacao", "NNF") + u" Série "_s + t("Identificacao", "Serie") +
                            u' ' + t("Identificacao", "DEmi"),
                        negrito, Qt::AlignHCenter, u"NumeroNFCe"_s);
    // Empty when no receipt date is set. The line break and the caption are joined to the date
    // below, so without it the label ends after the protocol and shows no caption with nothing
    // behind it.
    const QString dhRecbto = FormatarDataHora(parametros->Valor(u"dhRecbto"_s).toDateTime());
    identificacao.linha(u"Protocolo de Autorização: "_s + t("Parametros", "nProt") +
                            (dhRecbto.isEmpty() ? QString() : u"\nData de Autorização: "_s + dhRecbto),
                        normal, Qt::AlignHCenter, u"Memo25"_s);
    if (!mensagemFiscal.isEmpty()) {
        TPilha pendente(r->addBand(BandKind::Summary, u"ChildContingenciaIdentificacao"_s, 1), w);
        pendente.linha(mensagemFiscal, negrito, Qt::AlignHCenter, u"MensagemContingencia"_s);
    }

    // QR code, drawn from the document's text by the before-print rules.
    Band &qr = r->addBand(BandKind::Summary, u"QRCode"_s, LadoQRCode + 3);
    // Only place and name are set here. The square is centred, and the 3 mm added to the band
    // leave 1.5 mm above and below it.
    qr.addQrCode({(w - LadoQRCode) / 2, 1.5, LadoQRCode, LadoQRCode}).setName(u"ImgQrCodeNFCe"_s);

    // Approximate taxes, observations and the authority's messages.
    TPilha rodape(r->addBand(BandKind::Summary, u"Rodape"_s, 1), w);
    rodape.linha(u"Tributos Totais Incidentes (Lei Federal 12.741/2012): R$ "_s +
                     moeda(dm, "CalculoImposto", "VTotTrib") + u' ' + t("CalculoImposto", "VTribFonte"),
                 pequena, Qt::AlignHCenter, u"ValorTributos"_s);
    // Trimmed before the test, so a text of blanks alone adds no line; the authority's message is
    // treated the same way.
    const QString obs = t("InformacoesAdicionais", "OBS").trimmed();
    if (!obs.isEmpty())
        rodape.linha(obs, pequena, Qt::AlignLeft, u"Observacoes"_s);
    const QString sefaz = t("InformacoesAdicionais", "MensagemSEFAZ").trimmed();
    if (!sefaz.isEmpty())
        rodape.linha(sefaz, pequena, Qt::AlignHCenter, u"MensagemSEFAZ"_s);
    rodape.espaco(1);
    // The two values are joined without a separator, so any space between them has to come with
    // the values.
    rodape.linha(t("Parametros", "Sistema") + t("Parametros", "Usuario"), pequena, Qt::AlignHCenter,
                 u"Sistema"_s);
    if (!t("Parametros", "Site").isEmpty())
        rodape.linha(t("Parametros", "Site"), pequena, Qt::AlignHCenter);
    return r;
}

} // namespace vx::nfe::modelos
