// The built-in sheets of a printed event (with the document's issuer and
// recipient when the event's NF-e is loaded, the report variable PossuiNFe)
// and of a printed disablement, over the Eventos and Inutilizacao datasets.
#include "fiscal/nfe/danfe/ModelosFR.h"

#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"

#include "core/report/Report.h"

#include <QDateTime>

namespace vx::nfe::modelos {

using namespace Qt::StringLiterals;
using namespace vx::nfe::blocos;
using vx::report::Band;
using vx::report::BandKind;

namespace {

// In pixels at 96 per inch: 740 is about 196 mm, which leaves some 14 mm of an A4 width for the
// side margins. In the cell tables below it is the right edge of the last cell in a row, while the
// inner edges are literal numbers, so a change here stretches or shrinks that last cell alone.
constexpr double Largura = 740;

// Unit::Pixel96 makes the positions and heights in this layout pixels. TPilha takes its sizes in
// millimetres, so its numbers cannot be mixed with the ones used here.
std::unique_ptr<vx::report::Report> folha()
{
    return std::make_unique<vx::report::Report>(vx::report::PageSetup::a4().setMargins(6, 8, 5.1, 8),
                                                vx::report::Unit::Pixel96);
}

// Sets just the top and the width; the other members keep the defaults of TGeometriaCaixa.
TGeometriaCaixa geometria(double topo)
{
    TGeometriaCaixa g;
    g.topo = topo;
    g.largura = Largura;
    return g;
}

// Goes to the raw value instead of texto(), so that FormatarDataHora decides the printed form. A
// value that QVariant cannot convert arrives there as an invalid QDateTime.
QString dataHora(const TVIVoNFeFRClass &dm, const char *ds, const char *campo)
{
    return FormatarDataHora(dm.DataSet(QString::fromLatin1(ds))->Valor(QString::fromLatin1(campo)).toDateTime());
}

// For long texts held as bytes: they are decoded as UTF-8 and then go through limpar(), which
// leaves plain \n breaks. An empty field gives an empty string, which Evento() relies on to leave
// the block out.
QString blob(const TVIVoNFeFRClass &dm, const char *ds, const char *campo)
{
    return limpar(QString::fromUtf8(dm.DataSet(QString::fromLatin1(ds))->Valor(QString::fromLatin1(campo)).toByteArray()));
}

// A titled frame holding a text that grows with it.
void caixaDeTexto(vx::report::Report &r, const TFontesDANFe &f, const QString &nome, const QString &titulo,
                  const QString &conteudo)
{
    // 60 is the height before the text is measured; the Grow mode set next lets a long text push
    // the band further.
    Band &b = r.addBand(BandKind::Summary, nome, 60);
    b.setHeightMode(vx::report::HeightMode::Grow);
    const double topo = tituloDeCaixa(b, f, 4, titulo) + 1;
    // The frame has to stretch with the band, or a text taller than its 40 pixels would run out
    // through the bottom line.
    b.addBox({0, topo, Largura, 40}).setStretchToBand(true);
    // The text sits 3 pixels below the top of the frame and 4 in from either side. Its control
    // name derives from the band's: band Correcao holds CorrecaoTexto.
    b.addMemo({4, topo + 3, Largura - 8, 34}, conteudo).setFont(f.valor()).setName(nome + u"Texto"_s);
}

// The frame is 58 high in a band of 64, which leaves 6 pixels before the next band. The subtitle
// ends at 28 + 26 = 54, so it has room for the two lines both callers pass.
void cabecalho(vx::report::Report &r, const TFontesDANFe &f, const QString &titulo, const QString &subtitulo)
{
    Band &b = r.addBand(BandKind::PageHeader, u"Titulo"_s, 64);
    b.addBox({0, 0, Largura, 58});
    b.addLabel({4, 4, Largura - 8, 22}, titulo)
        .setFont(f.fonte(TClasse::Geral, u"Arial"_s, 12, true))
        .setAlignment(Qt::AlignHCenter)
        .setName(u"TituloEvento"_s);
    b.addMemo({4, 28, Largura - 8, 26}, subtitulo).setFont(fonte(8)).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace

// Bands are added in reading order: heading, invoice, event, then the parties if present, and last
// the free texts that have content. The caller owns the returned report.
std::unique_ptr<vx::report::Report> Evento(const TVIVoNFeFRClass &dm)
{
    auto r = folha();
    const TFontesDANFe f{TFonte()};
    // Leaves the row argument of texto() at its default 0, so these cells show the first record of
    // Eventos.
    auto t = [&](const char *campo) { return texto(dm, "Eventos", campo); };
    cabecalho(*r, f, t("DescricaoTipoEvento"),
              u"Não possui valor fiscal, simples representação do evento indicado abaixo.\n"
              u"CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"_s);

    Band &nota = r->addBand(BandKind::Title, u"NotaFiscal"_s, 140);
    // The helpers return a vertical position that is carried on in topo, so a block is placed
    // below the one before it without fixed offsets.
    double topo = tituloDeCaixa(nota, f, 0, u"NOTA FISCAL ELETRÔNICA"_s) + 1;
    // The two numbers of a cell are its left and right edges, not a position and a width: SÉRIE
    // runs from 100 to 200 and NÚMERO from 200 to 350. Neighbours must share an edge or the row
    // shows a gap or an overlap. The optional last string names the control.
    topo = caixaDeCelulas(nota, f, geometria(topo),
                          {{{u"MODELO"_s, 0, 100, t("Modelo"), Qt::AlignHCenter, u"Modelo"_s},
                            {u"SÉRIE"_s, 100, 200, t("Serie"), Qt::AlignHCenter, u"Serie"_s},
                            {u"NÚMERO"_s, 200, 350, t("Numero"), Qt::AlignHCenter, u"Numero"_s},
                            {u"MÊS / ANO DA EMISSÃO"_s, 350, Largura, t("MesAno"), Qt::AlignHCenter}}});
    // The bars take 40 to 420 across; the key in readable form stands beside them from 440 to 736,
    // level with them because both start from the same topo.
    codigoDeBarras(nota, QRectF(40, topo + 6, 380, 40), t("Barras"), u"CodigoBarrasChave"_s);
    nota.addLabel({440, topo + 8, 296, 10}, u"CHAVE DE ACESSO"_s).setFont(f.legenda());
    nota.addLabel({440, topo + 22, 296, 16}, t("ChaveAcesso"))
        .setFont(fonte(8, true))
        .setName(u"ChaveAcesso"_s);

    Band &evento = r->addBand(BandKind::Title, u"Evento"_s, 110);
    // Positions count from the top of their own band, so topo starts over here instead of
    // continuing from the invoice band.
    topo = tituloDeCaixa(evento, f, 0, u"EVENTO"_s) + 1;
    caixaDeCelulas(
        evento, f, geometria(topo),
        {{{u"ÓRGÃO"_s, 0, 100, t("cOrgao"), Qt::AlignHCenter},
          {u"AMBIENTE"_s, 100, 450, t("tpAmb"), Qt::AlignLeft, u"Ambiente"_s},
          {u"DATA E HORÁRIO DO EVENTO"_s, 450, Largura, dataHora(dm, "Eventos", "dhEvento"), Qt::AlignHCenter}},
         {{u"EVENTO"_s, 0, 100, t("TipoEvento"), Qt::AlignHCenter, u"TipoEvento"_s},
          {u"DESCRIÇÃO DO EVENTO"_s, 100, 450, t("DescEvento"), Qt::AlignLeft},
          {u"SEQUÊNCIA"_s, 450, 560, t("nSeqEvento"), Qt::AlignHCenter},
          {u"VERSÃO"_s, 560, Largura, t("versaoEvento"), Qt::AlignHCenter}},
         {{u"STATUS"_s, 0, 450, t("cStat") + u" - "_s + t("xMotivo"), Qt::AlignLeft, u"Status"_s},
          {u"PROTOCOLO"_s, 450, 560, t("nProt"), Qt::AlignHCenter, u"Protocolo"_s},
          {u"DATA E HORÁRIO DO REGISTRO"_s, 560, Largura, dataHora(dm, "Eventos", "dhRegEvento"),
           Qt::AlignHCenter}}});

    // PossuiNFe is compared as text, so a value other than "S", an empty one included, leaves this
    // band out and the two party datasets unread.
    if (dm.PossuiNFe.toString() == u"S") {
        Band &partes = r->addBand(BandKind::Title, u"EmitenteDestinatario"_s, 150);
        // The two datasets name the tax number differently: CNPJ for the issuer, CNPJCPF for the
        // recipient.
        auto e = [&](const char *campo) { return texto(dm, "Emitente", campo); };
        auto d = [&](const char *campo) { return texto(dm, "Destinatario", campo); };
        topo = tituloDeCaixa(partes, f, 0, u"EMITENTE"_s) + 1;
        topo = caixaDeCelulas(partes, f, geometria(topo),
                              {{{u"NOME / RAZÃO SOCIAL"_s, 0, 450, e("XNome"), Qt::AlignLeft, u"EmitenteNome"_s},
                                {u"CNPJ / CPF"_s, 450, 600, e("CNPJ"), Qt::AlignHCenter},
                                {u"INSCRIÇÃO ESTADUAL"_s, 600, Largura, e("IE"), Qt::AlignHCenter}}});
        // The recipient shares the band with the issuer, so its title starts 4 pixels below the
        // position returned for the issuer's cells.
        topo = tituloDeCaixa(partes, f, topo + 4, u"DESTINATÁRIO / REMETENTE"_s) + 1;
        caixaDeCelulas(partes, f, geometria(topo),
                       {{{u"NOME / RAZÃO SOCIAL"_s, 0, 450, d("XNome"), Qt::AlignLeft, u"DestinatarioNome"_s},
                         {u"CNPJ / CPF"_s, 450, 600, d("CNPJCPF"), Qt::AlignHCenter},
                         {u"INSCRIÇÃO ESTADUAL"_s, 600, Largura, d("IE"), Qt::AlignHCenter}}});
    }

    // The three long texts are tested one by one, so an event gets just the frames it has text
    // for, in this fixed order.
    const QString condicoes = blob(dm, "Eventos", "xCondUso");
    if (!condicoes.isEmpty())
        caixaDeTexto(*r, f, u"CondicoesDeUso"_s, u"CONDIÇÕES DE USO"_s, condicoes);
    const QString correcao = blob(dm, "Eventos", "xCorrecao");
    if (!correcao.isEmpty())
        caixaDeTexto(*r, f, u"Correcao"_s, u"CORREÇÃO"_s, correcao);
    const QString justificativa = blob(dm, "Eventos", "xJust");
    if (!justificativa.isEmpty())
        caixaDeTexto(*r, f, u"Justificativa"_s, u"JUSTIFICATIVA"_s, justificativa);
    return r;
}

// Built like Evento(), but with one table in a single title band, the reason and a footer line.
// Its cells read the first record of Inutilizacao.
std::unique_ptr<vx::report::Report> Inutilizacao(const TVIVoNFeFRClass &dm)
{
    auto r = folha();
    const TFontesDANFe f{TFonte()};
    auto t = [&](const char *campo) { return texto(dm, "Inutilizacao", campo); };
    cabecalho(*r, f, u"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-e"_s,
              u"Não possui valor fiscal, simples representação do pedido de inutilização indicado abaixo.\n"
              u"CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"_s);
    Band &b = r->addBand(BandKind::Title, u"Inutilizacao"_s, 150);
    double topo = tituloDeCaixa(b, f, 0, u"INUTILIZAÇÃO"_s) + 1;
    caixaDeCelulas(b, f, geometria(topo),
                   {{{u"AMBIENTE"_s, 0, 300, t("TpAmb"), Qt::AlignLeft, u"Ambiente"_s},
                     {u"PROTOCOLO"_s, 300, 500, t("nProt"), Qt::AlignHCenter, u"Protocolo"_s},
                     {u"DATA E HORÁRIO DO REGISTRO"_s, 500, Largura, dataHora(dm, "Inutilizacao", "dhRecbto"),
                      Qt::AlignHCenter}},
                    {{u"STATUS"_s, 0, 500, t("cStat") + u" - "_s + t("xMotivo"), Qt::AlignLeft, u"Status"_s},
                     {u"CNPJ"_s, 500, 660, t("CNPJ"), Qt::AlignHCenter, u"CNPJ"_s},
                     {u"UF"_s, 660, Largura, t("cUF"), Qt::AlignHCenter}},
                    {{u"ANO"_s, 0, 100, t("Ano"), Qt::AlignHCenter},
                     {u"MODELO"_s, 100, 200, t("Modelo"), Qt::AlignHCenter},
                     {u"SÉRIE"_s, 200, 300, t("Serie"), Qt::AlignHCenter},
                     {u"NUMERAÇÃO INICIAL"_s, 300, 520, t("nNFIni"), Qt::AlignHCenter, u"Inicial"_s},
                     {u"NUMERAÇÃO FINAL"_s, 520, Largura, t("nNFFin"), Qt::AlignHCenter, u"Final"_s}}});
    // Added without a test for content, unlike the texts of an event, so an empty xJust still
    // prints its titled frame.
    caixaDeTexto(*r, f, u"Justificativa"_s, u"JUSTIFICATIVA"_s, t("xJust"));
    Band &rodape = r->addBand(BandKind::Summary, u"Sistema"_s, 14);
    // The two fields are joined with nothing between them, so a space or separator has to come
    // from the fields themselves.
    rodape.addLabel({0, 2, Largura, 10}, texto(dm, "Parametros", "Sistema") + texto(dm, "Parametros", "Usuario"))
        .setFont(fonte(6))
        .setAlignment(Qt::AlignRight);
    return r;
}

} // namespace vx::nfe::modelos
