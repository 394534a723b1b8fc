/*
 * Lays out a DANFSe band by band from the datasets held by the TVIVoNFSeXDANFSeFR it is given.
 * Field values pass through a small reader, which cleans line breaks or formats amounts, and then
 * go into labels at fixed positions inside each band. The datasets must be filled before the call,
 * because the texts are read while the bands are being built. Bands of the same kind depend on the
 * order they are added: codes, values, other information and footer are all Summary bands. Nothing
 * is calculated here; totals and taxes are printed as the datasets give them.
 */
#include "fiscal/nfse/print/VIVoNFSeXDANFSeFR.h"

#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfse/print/BlocosDANFSe_p.h"

#include "core/report/Fonte.h"
#include "core/report/Report.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using namespace blocos;

namespace {

// Reads fields by dataset and field name. It holds a reference to the source object, so it must
// not outlive it; here it lives for one call of ModeloDANFSe.
class Leitor
{
public:
    explicit Leitor(const TVIVoNFSeXDANFSeFR &fr) : m_fr(fr) {}
    // CR and CR LF of the datasets are line breaks on the page.
    QString t(const char16_t *ds, const char16_t *campo, int linha = 0) const
    {
        QString v = m_fr.DataSet(QString::fromUtf16(ds)).Texto(QString::fromUtf16(campo), linha);
        // The pair must be replaced before the lone CR: in the other order "a\r\nb" would become
        // "a\n\nb" and print an empty line between the two.
        return v.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    }
    // Amounts take this path to get two decimals; it reads the dataset's first record through the
    // default of Numero. Item quantities and prices go through t() instead and print exactly as
    // the dataset writes them.
    QString m(const char16_t *ds, const char16_t *campo) const
    {
        const double v = m_fr.DataSet(QString::fromUtf16(ds)).Numero(QString::fromUtf16(campo));
        return vx::nfe::FormatarNumero(vx::dfe::Decimal::fromDouble(v), 2);
    }
    int linhas(const char16_t *ds) const { return m_fr.DataSet(QString::fromUtf16(ds)).RecordCount(); }

private:
    const TVIVoNFSeXDANFSeFR &m_fr;
};

// Callers pass the horizontal alignment alone, since top alignment is added here. The label is
// returned so that a caller can keep it as an anchor for another one, as the codes band does.
Label &memo(Band &b, double x, double y, double w, double h, const QString &t, double pt, bool negrito = false,
            Qt::Alignment a = Qt::AlignLeft)
{
    Label &l = b.addMemo(QRectF(x, y, w, h), t);
    l.setFont(vx::report::Arial(pt, negrito)).setAlignment(a | Qt::AlignTop);
    return l;
}

} // namespace

// The caller owns the report returned. Positions and sizes below are in 1/96 inch, measured from
// the corner of the band they belong to.
std::unique_ptr<Report> ModeloDANFSe(const TVIVoNFSeXDANFSeFR &fr)
{
    const Leitor d(fr);
    auto r = std::make_unique<Report>(vx::report::PageSetup::a4().setMargins(fr.MargemEsquerda, fr.MargemSuperior,
                                                                               fr.MargemDireita, fr.MargemInferior),
                                      vx::report::Unit::Pixel96);
    r->info().title = u"NFSe - "_s + d.t(u"Identificacao", u"NumeroNFSe");

    Band &cab = r->addBand(BandKind::PageHeader, u"Cabecalho"_s, 150);
    moldura(cab);
    // The vertical line sets apart the number, date and page column, whose labels start at x =
    // 600; the horizontal one at y = 110 closes the upper part above the RPS data.
    cab.addLine(QPointF(595, 0), QPointF(595, 150));
    cab.addLine(QPointF(0, 110), QPointF(kLargura, 110));
    auto &logo = cab.addImage(QRectF(9, 9, 100, 92), vx::report::ImageMode::Fit);
    logo.load(d.t(u"Parametros", u"imgPrefeitura"));
    memo(cab, 114, 4, 478, 60, d.t(u"Parametros", u"Nome_Prefeitura"), 12, true, Qt::AlignHCenter);
    texto(cab, 114, 80, 478, 22, u"Nota Fiscal de Serviço Eletrônica - NFS-e"_s, 14, true, Qt::AlignHCenter);
    // A number made up of zeros and thousands points counts as no number: "0.000" is left empty,
    // while "1.200" leaves "12" and is a real note number.
    const bool semNumero = d.t(u"Identificacao", u"NumeroNFSe").remove(u'.').remove(u'0').isEmpty();
    texto(cab, 600, 4, 148, 14, u"Número da NFS-e"_s, 8, true, Qt::AlignHCenter);
    texto(cab, 600, 20, 148, 18, d.t(u"Identificacao", u"NumeroNFSe"), 11, true, Qt::AlignHCenter);
    // The caption follows each document: an RPS without a note number
    // shows the RPS's date.
    texto(cab, 600, 42, 148, 14, semNumero ? u"Data do RPS"_s : u"Data e Hora de Emissão"_s, 8, true,
          Qt::AlignHCenter)
        .setName(u"Memo12"_s);
    texto(cab, 600, 58, 148, 16, d.t(u"Identificacao", u"DataEmissao"), 10, true, Qt::AlignHCenter);
    texto(cab, 600, 80, 148, 14, u"Página"_s, 8, true, Qt::AlignHCenter);
    // The text is a pattern for the page counters, since neither number is known while the bands
    // are being built.
    cab.addLabel(QRectF(600, 94, 148, 14), vx::report::pageText(u"%1 / %2"_s))
        .setFont(vx::report::Arial(8))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(cab, 4, 114, 120, 14, u"Competência:"_s, 8, true);
    texto(cab, 4, 130, 120, 14, d.t(u"Identificacao", u"Competencia"), 8);
    texto(cab, 130, 114, 160, 14, u"Num. RPS/Ser.:"_s, 8, true);
    const QString serie = d.t(u"Identificacao", u"Serie");
    // The slash appears just when there is a series: number 12 with series A gives "12/A", without
    // one "12".
    texto(cab, 130, 130, 160, 14, d.t(u"Identificacao", u"Numero") + (serie.isEmpty() ? QString() : u"/"_s + serie), 8);
    texto(cab, 300, 114, 440, 14, u"Código de Verificação:"_s, 8, true);
    texto(cab, 300, 130, 448, 14, d.t(u"Identificacao", u"CodigoVerificacao"), 8);

    // One layout serves both parties. The document field is a parameter because the datasets name
    // it differently (Cnpj for the provider, CpfCnpj for the customer); the other field names are
    // shared, so both datasets must have them.
    const auto pessoa = [&](const QString &nome, const char16_t *ds, const char16_t *doc, const QString &titulo) {
        Band &b = r->addBand(BandKind::Title, nome, 86);
        moldura(b);
        texto(b, 0, 2, kLargura, 14, titulo, 9, true, Qt::AlignHCenter);
        texto(b, 10, 18, 100, 14, u"Nome/Razão Social:"_s, 8);
        texto(b, 112, 18, 630, 14, d.t(ds, u"RazaoSocial"), 8, true);
        texto(b, 10, 34, 60, 14, u"CPF/CNPJ:"_s, 8);
        texto(b, 72, 34, 170, 14, d.t(ds, doc), 8, true);
        texto(b, 250, 34, 100, 14, u"Inscrição Municipal:"_s, 8);
        texto(b, 352, 34, 130, 14, d.t(ds, u"InscricaoMunicipal"), 8, true);
        texto(b, 490, 34, 95, 14, u"Inscrição Estadual:"_s, 8);
        texto(b, 588, 34, 160, 14, d.t(ds, u"InscricaoEstadual"), 8, true);
        // An empty number drops its comma as well: "Rua A" with number 10 gives "Rua A, 10", and
        // without a number "Rua A". The other separators are fixed text.
        const QString numero = d.t(ds, u"Numero");
        texto(b, 10, 50, 736, 14,
              u"Endereço: "_s + d.t(ds, u"Endereco") + (numero.isEmpty() ? QString() : u", "_s + numero) + u" "_s
                  + d.t(ds, u"Complemento") + u" - "_s + d.t(ds, u"Bairro") + u" - CEP: "_s + d.t(ds, u"CEP"),
              8);
        texto(b, 10, 66, 736, 14,
              u"Município: "_s + d.t(ds, u"xMunicipio") + u" - "_s + d.t(ds, u"UF") + u"   Telefone: "_s
                  + d.t(ds, u"Telefone") + u"   e-mail: "_s + d.t(ds, u"Email"),
              8);
    };
    pessoa(u"Prestador"_s, u"Prestador", u"Cnpj", u"PRESTADOR DE SERVIÇOS"_s);
    pessoa(u"Tomador"_s, u"Tomador", u"CpfCnpj", u"TOMADOR DE SERVIÇOS"_s);

    Band &hi = r->addBand(BandKind::ColumnHeader, u"CabecalhoItens"_s, 20);
    moldura(hi);
    texto(hi, 0, 3, kLargura, 14, u"DISCRIMINAÇÃO DOS SERVIÇOS"_s, 9, true, Qt::AlignHCenter);
    Band &disc = r->addBand(BandKind::Detail, u"Discriminacao"_s, 20);
    // Free text can take many lines, so this band and the item bands grow; the height given to
    // addBand covers a single line.
    disc.setHeightMode(HeightMode::Grow);
    moldura(disc);
    memo(disc, 4, 3, 744, 14, d.t(u"Servicos", u"Discriminacao"), 8);
    // One band per record, with the record index passed to each read. With no item records, the
    // general description above stands alone.
    for (int i = 0; i < d.linhas(u"ItensServico"); ++i) {
        Band &b = r->addBand(BandKind::Detail, u"Item"_s, 18);
        b.setHeightMode(HeightMode::Grow);
        moldura(b);
        memo(b, 4, 2, 440, 14, d.t(u"ItensServico", u"DiscriminacaoServico", i), 8);
        texto(b, 450, 2, 60, 14, d.t(u"ItensServico", u"Quantidade", i), 8, false, Qt::AlignRight);
        texto(b, 520, 2, 110, 14, d.t(u"ItensServico", u"ValorUnitario", i), 8, false, Qt::AlignRight);
        texto(b, 636, 2, 110, 14, d.t(u"ItensServico", u"ValorTotal", i), 8, false, Qt::AlignRight);
    }

    Band &cod = r->addBand(BandKind::Summary, u"Codigos"_s, 40);
    cod.setHeightMode(HeightMode::Grow);
    moldura(cod);
    // One line per code that has a value. The service line appears when either its code or its
    // description is filled, so a description without a code is not lost.
    QStringList codigos;
    if (!d.t(u"Servicos", u"ItemListaServico").isEmpty() || !d.t(u"Servicos", u"xItemListaServico").isEmpty())
        codigos << u"Código Serviço: "_s + d.t(u"Servicos", u"ItemListaServico") + u" - "_s
                       + d.t(u"Servicos", u"xItemListaServico");
    if (!d.t(u"Servicos", u"CodigoNbs").isEmpty())
        codigos << u"Código NBS: "_s + d.t(u"Servicos", u"CodigoNbs");
    if (!d.t(u"Servicos", u"CodigoCnae").isEmpty())
        codigos << u"Código CNAE: "_s + d.t(u"Servicos", u"CodigoCnae");
    Label &lc = memo(cod, 4, 3, 744, 14, codigos.join(u'\n'), 8, true);
    const QString mensagem = d.t(u"Parametros", u"Mensagem0");
    // The codes may take up to three lines or more, which would run over a message fixed at y =
    // 20. Following the codes label keeps the message below them, with a gap of 2.
    if (!mensagem.isEmpty())
        memo(cod, 4, 20, 744, 18, mensagem, 16, true, Qt::AlignHCenter).setFollow(&lc, 2);

    Band &val = r->addBand(BandKind::Summary, u"Valores"_s, 150);
    moldura(val);
    // The heading comes from the data too, and the field name is looked up with its accents, so
    // its spelling here must match the dataset's.
    texto(val, 0, 2, kLargura, 14, d.t(u"Servicos", u"DescriçãoTributosFederais"), 9, true, Qt::AlignHCenter);
    const struct
    {
        const char16_t *rotulo, *campo;
    } federais[] = {{u"PIS (R$)", u"ValorPis"}, {u"COFINS (R$)", u"ValorCofins"}, {u"IR (R$)", u"ValorIr"},
                    {u"INSS (R$)", u"ValorInss"}, {u"CSLL (R$)", u"ValorCsll"}};
    // Columns are 149 apart and 140 wide: the first starts at 4, the fifth at 4 + 4 * 149 = 600
    // and ends at 740. The bound must equal the number of entries in the table above.
    for (int i = 0; i < 5; ++i) {
        texto(val, 4 + i * 149, 18, 140, 14, QString::fromUtf16(federais[i].rotulo), 8, false, Qt::AlignRight);
        texto(val, 4 + i * 149, 32, 140, 14, d.m(u"Servicos", federais[i].campo), 8, false, Qt::AlignRight);
    }
    val.addLine(QPointF(0, 50), QPointF(kLargura, 50));
    const struct
    {
        const char16_t *rotulo, *campo;
    } valores[] = {{u"Valor dos Serviços", u"ValorServicos"},
                   {u"(-) Deduções", u"ValorDeducoes"},
                   {u"(-) Desconto Incondicionado", u"DescontoIncondicionado"},
                   {u"(=) Base de Cálculo", u"BaseCalculo"},
                   {u"(x) Alíquota (%)", u"Aliquota"},
                   {u"(=) Valor ISS", u"ValorIss"}};
    // Rows are 15 apart, so the sixth starts at 54 + 5 * 15 = 129 and ends at 143, inside the
    // band's fixed 150. A seventh would end at 158, so adding one means a taller band as well as a
    // new bound.
    for (int i = 0; i < 6; ++i) {
        texto(val, 380, 54 + i * 15, 200, 14, QString::fromUtf16(valores[i].rotulo), 8);
        texto(val, 600, 54 + i * 15, 146, 14, d.m(u"Servicos", valores[i].campo), 8, false, Qt::AlignRight);
    }
    texto(val, 4, 54, 360, 14, u"Natureza da Operação: "_s + d.t(u"Parametros", u"NaturezaOperacao"), 8);
    texto(val, 4, 70, 360, 14, u"Regime Especial: "_s + d.t(u"Parametros", u"RegimeEspecialTributacao"), 8);
    texto(val, 4, 86, 360, 14, u"Opção Simples Nacional: "_s + d.t(u"Parametros", u"OptanteSimplesNacional"), 8);
    texto(val, 4, 102, 360, 14, u"Incentivador Cultural: "_s + d.t(u"Parametros", u"IncentivadorCultural"), 8);
    texto(val, 4, 128, 200, 16, u"(=) Valor Líquido"_s, 9, true);
    // The net value is read from its own field, not worked out from the rows beside it.
    texto(val, 200, 126, 160, 18, d.m(u"Servicos", u"ValorLiquidoNfse"), 12, true, Qt::AlignRight);

    Band &oi = r->addBand(BandKind::Summary, u"OutrasInformacoes"_s, 40);
    oi.setHeightMode(HeightMode::Grow);
    moldura(oi);
    texto(oi, 0, 2, kLargura, 14, u"OUTRAS INFORMAÇÕES"_s, 9, true, Qt::AlignHCenter);
    QStringList outras;
    // Empty fields are left out so that the join makes no blank line.
    for (const char16_t *c : {u"OutrasInformacoes", u"InformacoesComplementares"})
        if (!d.t(u"Parametros", c).isEmpty())
            outras << d.t(u"Parametros", c);
    const QString link = d.t(u"Identificacao", u"LinkNFSe");
    // With a link the text gives up 100 of its width: 5 + 643 = 648, exactly where the QR code
    // begins.
    memo(oi, 5, 20, link.isEmpty() ? 743 : 643, 14, outras.join(u'\n'), 8);
    if (!link.isEmpty()) {
        // The code ends at 3 + 90 = 93, so the band starts from 98 to hold it even when the text
        // is short or empty.
        oi.setHeight(98);
        oi.addQrCode(QRectF(648, 3, 90, 90), link).setQuietZone(1).setName(u"imgQrCode"_s);
    }
    Band &rod = r->addBand(BandKind::Summary, u"Rodape"_s, 14);
    texto(rod, 356, 2, 392, 11, u"Desenvolvido por %1"_s.arg(d.t(u"Parametros", u"Sistema")), 6, false,
          Qt::AlignRight);
    return r;
}

} // namespace vx::nfse
