/*
 * Lays out the printed sheet of one NF-e event and sends it to the preview, the printer or a PDF.
 * The static operations take a factory, have the form it makes build its report, and pass the
 * finished document on. The portrait form hands the work to a short-lived helper, which first
 * turns the event type into texts and switches and then adds the bands in page order. The note
 * itself is optional: its number, series and date are cut from the key stored in the event, and
 * without the note the issuer and recipient bands are left out.
 */
#include "fiscal/nfe/danfe/frlDANFeEventoRL.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/dfe/events/TabelaDeEventos.h"
#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/NomesDoRelatorio.h"
#include "fiscal/nfe/danfe/frlDANFeRL.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/Renderer.h"
#include "core/report/TextMetrics.h"
#include "core/util/TextFold.h"

#include <QFileInfo>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace vx::nfe::relatorio;
using blocos::texto;
using vx::dfe::TInfEvento;
using vx::dfe::TInfEventoCollectionItem;
using T = vx::dfe::TVIVoTipoEvento;

namespace {

const QString CRLF = u"\r\n"_s;

// Fonts of the printed event: values bold only when asked.
class FontesEvento
{
public:
    explicit FontesEvento(const TFonte &f) : m_f(f) {}
    // With valor set, the negrito argument is ignored and the configured Negrito decides. So
    // valor() may pass true for bold and still print regular text when the setting is off.
    QFont fonte(double tamanho, bool negrito, bool valor = false) const
    {
        return blocos::fonteDaFamilia(m_f, tamanho, valor ? m_f.Negrito : negrito);
    }
    QFont legenda() const { return fonte(6, false); }
    QFont titulo() const { return fonte(10, true); }
    QFont valor() const { return fonte(9, true, true); }

private:
    // Kept as a copy, so the fonts do not depend on how long the constructor's argument lives.
    TFonte m_f;
};

// Gives for example "Rua A, 10 Sala 2". The comma and the number are written whatever the number
// holds; an empty complement is dropped together with its space.
QString enderecoDe(const TEndereco &e)
{
    return e.xLgr + u", "_s + e.nro + (e.xCpl.isEmpty() ? QString() : u' ' + e.xCpl);
}

// The issuer and the recipient share the grid of the band.
struct Parte
{
    // The order of these fields matters: parteDe fills them by position, and as all are QString a
    // swapped pair would still compile.
    QString nome, documento, endereco, bairro, cep, cidade, fone, uf, ie;
};

// Documents, postal code and phone are formatted here, so the band that prints them takes the
// strings as they are.
Parte parteDe(const QString &nome, const QString &documento, const TEndereco &e, const QString &ie)
{
    return {nome, FormatarCNPJouCPF(documento), enderecoDe(e), e.xBairro, FormatarCEP(e.CEP), e.xMun,
            FormatarFone(e.fone), e.UF, ie};
}

// Lives for one call of montar and holds references to the component, the event and the report.
// Anything that runs later, when the report is built, must therefore not capture this object.
class Evento
{
public:
    Evento(const TVIVoNFeDANFeRL &d, const TInfEventoCollectionItem &ev, const TNFe *nfe, Report &r)
        : d(d), ev(ev), e(ev.InfEvento), nfe(nfe), r(r), f(d.Fonte)
    {
    }
    // Resolves the texts of the event type first, because the header, the event band, the optional
    // bands and the watermark all depend on them.
    void montar();

private:
    using Campo = std::tuple<QString, double, double, QString, QString>; // caption, left, width, value, name
    // A frame of rows 30 apart with captions 3 below each row's top and values 10 below them.
    void grade(Band &b, double topo, const QList<QList<Campo>> &linhas);
    void parte(const QString &nomeBanda, const QString &titulo, const Parte &p, const QString &prefixo);

    const TVIVoNFeDANFeRL &d;
    const TInfEventoCollectionItem &ev;
    const TInfEvento &e;
    // Null when the note is not at hand; montar tests it before adding the two party bands.
    const TNFe *nfe;
    Report &r;
    FontesEvento f;
};

// Each tuple gives a left edge and a width, unlike the cell tables of the portrait DANFE, which
// give left and right edges. The name goes on the value label, not on the caption.
void Evento::grade(Band &b, double topo, const QList<QList<Campo>> &linhas)
{
    // The extra pixel holds the closing line. Three rows from 36 make a box of 91 that ends at
    // 127, the height of the party bands.
    b.addBox(QRectF(0, topo, 740, 30 * linhas.size() + 1));
    const QFont fl = f.legenda();
    const QFont fv = f.valor();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const double y = topo + 30 * i;
        if (i > 0)
            b.addLine(QPointF(0, y), QPointF(740, y));
        for (const auto &[legenda, esquerda, largura, valor, nome] : linhas[i]) {
            // The first column starts at 3 and leans on the frame, so it gets no divider. Another
            // column gets one 3 to its left: a column at 597 is divided at 594.
            if (esquerda > 3)
                b.addLine(QPointF(esquerda - 3, y), QPointF(esquerda - 3, y + 30));
            texto(b, QRectF(esquerda, y + 3, largura, blocos::alturaLinha(fl)), legenda, fl);
            texto(b, QRectF(esquerda, y + 13, largura, blocos::alturaLinha(fv)), valor, fv).setName(nome);
        }
    }
}

// Used for both issuer and recipient. The prefix keeps the names of their labels apart: "rllEmit"
// gives rllEmitNome, "rllDest" gives rllDestNome.
void Evento::parte(const QString &nomeBanda, const QString &titulo, const Parte &p, const QString &prefixo)
{
    // 127 is the grid's top at 36 plus three rows of 30 and the closing pixel. Adding a row means
    // raising it by 30, along with the 127 the watermark uses.
    Band &b = r.addBand(BandKind::Title, nomeBanda, 127);
    texto(b, QRectF(0, 17, 740, blocos::alturaLinha(f.titulo())), titulo, f.titulo());
    grade(b, 36,
          {{{u"NOME / RAZÃO SOCIAL"_s, 3, 578, p.nome, prefixo + u"Nome"_s},
            {u"CNPJ / CPF"_s, 597, 140, p.documento, prefixo + u"CNPJ"_s}},
           {{u"ENDEREÇO"_s, 3, 434, p.endereco, prefixo + u"Endereco"_s},
            {u"BAIRRO / DISTRITO"_s, 453, 190, p.bairro, prefixo + u"Bairro"_s},
            {u"CEP"_s, 649, 88, p.cep, prefixo + u"CEP"_s}},
           {{u"MUNICÍPIO"_s, 3, 374, p.cidade, prefixo + u"Cidade"_s},
            {u"FONE / FAX"_s, 383, 160, p.fone, prefixo + u"Fone"_s},
            {u"UF"_s, 548, 45, p.uf, prefixo + u"UF"_s},
            {u"INSCRIÇÃO ESTADUAL"_s, 597, 140, p.ie, prefixo + u"IE"_s}}});
}

void Evento::montar()
{
    const QString marca = d.CaractereQuebraDeLinha();
    const T tipo = e.tpEvento;
    const vx::dfe::TDetEvento &det = e.detEvento;

    // The texts by event type, as its row tells what the print shows.
    using I = vx::dfe::ImpressaoDoEvento;
    // The lookup may give no row for a type, so each use below tests the pointer and falls back to
    // a default.
    const vx::dfe::TipoDeEvento *linha = vx::dfe::TabelaDeEventos::Do(tipo);
    const I impressao = linha ? linha->impressao : I::Padrao;
    // The table's printed title wins, then the description carried in the event's detail, and last
    // the description the event derives itself.
    QString titulo = linha && linha->tituloImpresso ? QString::fromUtf16(linha->tituloImpresso)
                     : det.descEvento.isEmpty()    ? e.DescEvento()
                                                   : det.descEvento;
    const QString tituloCondUso = linha && linha->tituloDaCaixa ? QString::fromUtf16(linha->tituloDaCaixa)
                                                                : u"CONDIÇÕES DE USO"_s;
    QString condUso;
    QString correcao;
    QString justificativa;
    bool conteudoCondUso = true; // the frame, title and memo of the conditions band
    // A case fills the texts its event type needs. Texts left alone stay empty, and their memos
    // print blank if the band is still shown.
    switch (impressao) {
    case I::CartaDeCorrecao:
        // After the line breaks are converted, a break is put at each ": I", so "com: I - valor"
        // becomes "com:" with "I - valor" on the next line.
        condUso = d.TrocarQuebraDeLinha(det.xCondUso(), CRLF).replace(u": I"_s, u":"_s + CRLF + u'I');
        correcao = d.TrocarQuebraDeLinha(det.xCorrecao, CRLF);
        break;
    case I::Justificativa: justificativa = det.xJust; break;
    case I::EPEC: {
        auto valor = [](vx::Currency v) { return FormatarComMascara(vx::dfe::Decimal::fromCurrency(v), u"#,###,###,###,##0.00"_s); };
        // The labels are padded to 16 characters, so the colons line up when the value font has a
        // fixed pitch.
        condUso = QStringList{u"Destinatário    : "_s + det.dest.CNPJCPF, u"Valor da Nota   : "_s + valor(det.vNF),
                              u"Valor do ICMS   : "_s + valor(det.vICMS), u"Valor do ICMS ST: "_s + valor(det.vST)}
                      .join(CRLF);
        break;
    }
    case I::PedidoCancelado: condUso = det.idPedidoCancelado; break;
    // Two lines in one memo: the reason, then the key of the referenced note.
    case I::Substituicao: justificativa = det.xJust + CRLF + det.chNFeRef; break;
    case I::ComprovanteDeEntrega:
        // Padded like the EPEC labels, here to 12 characters.
        condUso = QStringList{u"Destinatário: "_s + det.xNome,
                              u"Data/Hora   : "_s + det.dhEntrega.toString(u"yyyy-MM-ddThh:mm:ss"_s),
                              u"Num. Doc.   : "_s + det.nDoc}
                      .join(CRLF);
        break;
    // One line for each entry; an empty list leaves the memo blank.
    case I::AtorInteressado: {
        QStringList linhas;
        for (const vx::dfe::TautXMLEventoItem &a : det.autXML)
            linhas << u"CNPJ/CPF: "_s + a.CNPJCPF;
        condUso = linhas.join(CRLF);
        break;
    }
    // The reason comes from a field of its own. The conditions band loses its frame and text here
    // but may still be added, so its height stays on the page.
    case I::Insucesso:
        justificativa = det.xJustMotivo;
        conteudoCondUso = false;
        break;
    case I::SemCondicoes: conteudoCondUso = false; break;
    case I::Padrao: break;
    }
    const bool cce = impressao == I::CartaDeCorrecao;
    // The correction letter and the EPEC print no justification band; other types get it even when
    // the text is empty.
    const bool mostraJustificativa = !cce && impressao != I::EPEC;
    // A flag of the table row that removes the conditions band altogether, where conteudoCondUso
    // merely empties it. It also moves the watermark's reference to the recipient band.
    const bool manifesto = linha && linha->impressaoSemCondicoes;
    const bool mostraCondUso = !manifesto;
    // The correction and its title belong to the correction letter alone.
    const bool mostraCorrecao = cce;

    // Header.
    Band &cab = r.addBand(BandKind::PageHeader, u"rlbCabecalho"_s, 98);
    cab.addBox(QRectF(0, 0, 740, 81));
    auto &logo = cab.addImage(QRectF(8, 8, 100, 66), vx::report::ImageMode::Fit);
    logo.setName(u"rliLogo"_s);
    // The logo is loaded before the texts are placed because the result sets their column. With a
    // logo it runs from 88 for 650, without one from 8 for 730; both end at 738, so the right edge
    // does not move.
    const bool temLogo = logo.load(d.Logo);
    const double esquerda = temLogo ? 88 : 8;
    const double largura = temLogo ? 650 : 730;
    const QFont fTitulo = f.fonte(12, true);
    const QFont fLinha = f.fonte(10, false);
    texto(cab, QRectF(esquerda, 10, largura, blocos::alturaLinha(fTitulo)), titulo, fTitulo, Qt::AlignHCenter)
        .setName(u"rllTitulo"_s);
    texto(cab, QRectF(esquerda, 34, largura, blocos::alturaLinha(fLinha)),
          u"Não possui valor fiscal. Simples representação do evento indicado abaixo."_s, fLinha, Qt::AlignHCenter)
        .setName(u"rllCabecalhoLinha1"_s);
    texto(cab, QRectF(esquerda, 54, largura, blocos::alturaLinha(fLinha)),
          u"CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."_s, fLinha, Qt::AlignHCenter)
        .setName(u"rllCabecalhoLinha2"_s);

    // The NF-e, from its key.
    const QString chave = vx::TextFold::digitsOnly(e.chNFe);
    Band &bNFe = r.addBand(BandKind::Title, u"rlbNFe"_s, 98);
    texto(bNFe, QRectF(0, 3, 740, blocos::alturaLinha(f.titulo())), u"NOTA FISCAL ELETRÔNICA"_s, f.titulo());
    // Positions count from 0 in the 44-digit key: year and month at 2 and 4, model at 20, series
    // at 22, number at 25. Digits 2405 at position 2 print as "05/24", and the number 000001234
    // prints as "000.001.234".
    grade(bNFe, 20,
          {{{u"MODELO"_s, 3, 90, chave.mid(20, 2), u"rllModeloNF"_s},
            {u"SÉRIE"_s, 101, 66, chave.mid(22, 3), u"rllSerieNF"_s},
            {u"NÚMERO"_s, 173, 124, chave.mid(25, 3) + u'.' + chave.mid(28, 3) + u'.' + chave.mid(31, 3),
             u"rllNumNF"_s},
            {u"MÊS / ANO DA EMISSÃO"_s, 303, 124, chave.mid(4, 2) + u'/' + chave.mid(2, 2), u"rllMesAnoEmissaoNF"_s}},
           {{u"CHAVE DE ACESSO"_s, 3, 419, vx::dfe::FormatarChaveAcesso(chave), u"rllChaveNFe"_s}}});
    // Closes both rows on the right: the grid starts at 20 and its two rows take 61, hence 81.
    bNFe.addLine(QPointF(430, 20), QPointF(430, 81));
    // Right of the line at 430; the bars, one pixel a module, run past the box.
    blocos::codigoDeBarras(bNFe, QRectF(519, 29, 132, 44), chave, u"rlbCodigoBarras"_s);

    // The event and the authority's answer.
    const vx::dfe::TRetInfEvento &ret = ev.RetInfEvento;
    // 111 is the grid's top at 20 plus three rows of 30 and the closing pixel.
    Band &bEv = r.addBand(BandKind::Title, u"rlbEvento"_s, 111);
    texto(bEv, QRectF(0, 3, 740, blocos::alturaLinha(f.titulo())), titulo, f.titulo()).setName(u"rllNomeEvento"_s);
    // Whatever is not production prints as homologation, so an unset environment cannot pass for a
    // valid one.
    const QString ambiente = e.tpAmb == TVIVoTipoAmbiente::taProducao ? u"PRODUÇÃO"_s
                                                                       : u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s;
    // A date before 1900 counts as not filled in and leaves the registration cell blank, as an
    // invalid one does.
    const QString registro = ret.dhRegEvento.isValid() && ret.dhRegEvento.date() >= QDate(1900, 1, 1)
                               ? FormatarDataHora(ret.dhRegEvento)
                               : QString();
    // The event time is converted for the authority's code before formatting, while the
    // registration time is printed as received. A status of 0 means there is no answer to show, so
    // the cell stays blank instead of reading "0 - ".
    grade(bEv, 20,
          {{{u"ORGAO"_s, 3, 100, QString::number(e.cOrgao()), u"rllOrgao"_s},
            {u"AMBIENTE"_s, 109, 438, ambiente, u"rllAmbiente"_s},
            {u"DATA / HORA DO EVENTO"_s, 553, 184,
             FormatarDataHora(vx::dfe::TEventoNFe::MomentoNoOrgao(e.dhEvento, e.cOrgao())), u"rllDataHoraEvento"_s}},
           {{u"EVENTO"_s, 3, 124, e.TipoEvento(), u"rllEvento"_s},
            {u"DESCRIÇÃO DO EVENTO"_s, 133, 334, e.DescEvento(), u"rllDescrEvento"_s},
            {u"SEQUÊNCIA DO EVENTO"_s, 473, 147, QString::number(e.nSeqEvento), u"rllSeqEvento"_s},
            {u"VERSÃO DO EVENTO"_s, 626, 111, e.versaoEvento, u"rllVersaoEvento"_s}},
           {{u"STATUS"_s, 3, 374,
             ret.cStat != 0 ? QString::number(ret.cStat) + u" - "_s + ret.xMotivo : QString(), u"rllStatusEvento"_s},
            {u"PROTOCOLO"_s, 383, 164, ret.nProt, u"rllProtocoloEvento"_s},
            {u"DATA / HORA DO REGISTRO"_s, 553, 184, registro, u"rllDataHoraRegistro"_s}}});

    if (mostraJustificativa) {
        Band &b = r.addBand(BandKind::Title, u"rlbJustificativa"_s, 47);
        // A long reason makes the band grow past 47; the side lines and the frame stretch with it
        // and stay closed.
        b.setHeightMode(HeightMode::Grow);
        texto(b, QRectF(3, 3, 300, blocos::alturaLinha(f.legenda())), u"JUSTIFICATIVA"_s, f.legenda());
        b.addMemo(QRectF(7, 13, 722, 30), justificativa).setFont(f.valor()).setName(u"rlmJustificativa"_s);
        b.addLine(QPointF(0, 0), QPointF(0, 47)).setStretchToBand(true);
        b.addLine(QPointF(740, 0), QPointF(740, 47)).setStretchToBand(true);
        b.addBox(QRectF(0, 0, 740, 47)).setStretchToBand(true);
    }
    // The key alone cannot supply names and addresses, so both bands need the note. Without it the
    // recipient band is missing too, which the watermark has to allow for.
    if (nfe) {
        parte(u"rlbEmitente"_s, u"EMITENTE"_s,
              parteDe(nfe->Emit.xNome, nfe->Emit.CNPJCPF, nfe->Emit.EnderEmit, nfe->Emit.IE), u"rllEmit"_s);
        parte(u"rlbDestinatario"_s, u"DESTINATÁRIO / REMETENTE"_s,
              parteDe(nfe->Dest.xNome, nfe->Dest.CNPJCPF, nfe->Dest.EnderDest, nfe->Dest.IE), u"rllDest"_s);
    }
    // The frame ends at 35 + 154 = 189, which leaves the foot of the 223 free for the title of the
    // correction at 207. The correction text follows in a band of its own.
    if (mostraCondUso) {
        Band &b = r.addBand(BandKind::Title, u"rlbCondUso"_s, 223);
        b.setHeightMode(HeightMode::Grow);
        if (conteudoCondUso) {
            texto(b, QRectF(0, 16, 740, blocos::alturaLinha(f.titulo())), tituloCondUso, f.titulo())
                .setName(u"RLLabel21"_s);
            b.addBox(QRectF(0, 35, 740, 154)).setName(u"RLDraw50"_s);
            b.addMemo(QRectF(8, 42, 721, 139), condUso).setFont(f.valor()).setName(u"rlmCondUso"_s);
        }
        if (mostraCorrecao)
            texto(b, QRectF(0, 223 - 16, 300, blocos::alturaLinha(f.titulo())), u"CORREÇÃO"_s, f.titulo())
                .setName(u"RLLabel6"_s);
    }
    if (mostraCorrecao) {
        // The summary band holds the text alone, as its title already closes the conditions band.
        // It grows with the memo and its frame stretches along.
        Band &b = r.addBand(BandKind::Summary, u"rlbCorrecao"_s, 71);
        b.setHeightMode(HeightMode::Grow);
        b.addBox(QRectF(0, 0, 740, 71)).setStretchToBand(true);
        b.addMemo(QRectF(8, 16, 721, 42), correcao).setFont(f.valor()).setName(u"rlmCorrecao"_s);
    }

    // Footer.
    Band &rod = r.addBand(BandKind::PageFooter, u"rlbUsuario"_s, 12);
    if (!d.Usuario.isEmpty())
        texto(rod, QRectF(0, 0, 400, blocos::alturaLinha(f.fonte(5, false))),
              u"DATA / HORA DA IMPRESSÃO: "_s + FormatarDataHora(d.Relogio().now()) + u" - "_s + d.Usuario,
              f.fonte(5, false))
            .setName(u"rllUsuario"_s);
    if (!d.Sistema.isEmpty())
        texto(rod, QRectF(400, 0, 340, blocos::alturaLinha(f.fonte(6, false))), d.Sistema, f.fonte(6, false),
              Qt::AlignRight)
            .setName(u"rllSistema"_s);

    // Watermark, centred across the page and placed by the event type.
    if (!d.MarcadAgua.isEmpty() && QFileInfo(d.MarcadAgua).isFile()) {
        // The printable width already excludes the margins, so the picture is centred between them
        // and not on the paper.
        const double larguraPagina = blocos::px(PaginaA4(d).printableMm().width());
        Band &b = r.addBand(BandKind::Overlay, u"rliMarcaDagua1"_s, 245);
        auto &imagem = b.addImage(QRectF(larguraPagina / 2 - 353.0 / 2, 0, 353, 245), vx::report::ImageMode::Fit);
        imagem.setName(u"rliMarcaDagua1"_s);
        if (imagem.load(d.MarcadAgua)) {
            // These names and heights repeat those of the bands added above. If a band is renamed
            // or resized, both lines must follow, or the picture falls back to 300 or sits off
            // centre.
            const QString referencia = manifesto ? u"rlbDestinatario"_s : (cce ? u"rlbCorrecao"_s : u"rlbCondUso"_s);
            const double altura = manifesto ? 127 : (cce ? 71 : 223);
            // Runs while the report is built, when this helper is gone, so it captures copies of
            // the name and the height.
            b.setBeforePrint([referencia, altura](BandEvent &be) {
                const auto topo = be.context.bandTop(referencia);
                // The picture's middle lies half way between the page top and the reference band's
                // bottom. A band at 500 with height 223 gives 361.5 - 122.5 = 239. When the band
                // is not on the page, as the recipient's without a note, the top is fixed at 300.
                be.band.setOverlayTop(topo ? (*topo + altura) / 2 - 245.0 / 2 : 300);
            });
        }
    }
}

} // namespace

// Stores references and a pointer without copying, so component, event and note must outlive the
// form.
TfrlDANFeEventoRL::TfrlDANFeEventoRL(const TVIVoNFeDANFeRL &danfe, const TInfEventoCollectionItem &evento,
                                     const TNFe *nfe)
    : fpNFe(nfe), fpDANFe(danfe), fpEventoNFe(evento)
{
}

TfrlDANFeEventoRL::~TfrlDANFeEventoRL() = default;

// The report counts in pixels at 96 to the inch, the unit of the coordinates above. The document
// information accepts a null note and then carries author and creator alone.
std::unique_ptr<Report> TfrlDANFeEventoRL::Montar()
{
    auto r = std::make_unique<Report>(PaginaA4(fpDANFe), vx::report::Unit::Pixel96);
    r->info() = InformacaoPDFDaNota(u"Evento"_s, fpNFe, fpDANFe.FormatarNumeroDocumento, true);
    PrepararRelatorio(*r);
    return r;
}

void TfrlDANFeEventoRL::Imprimir(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe,
                                 const TInfEventoCollectionItem &FEventoNFe, const TNFe *ANFe)
{
    // The job name is the digits of the note's ID, or empty without a note; the PDF name comes
    // from the event's ID, so "ID1101" gives "1101-procEventoNFe.pdf".
    const auto formulario = classe(ADANFe, FEventoNFe, ANFe);
    const QString chave = ANFe ? vx::TextFold::digitsOnly(ANFe->infNFe.ID) : QString();
    EnviarParaSaida(ADANFe, formulario->Montar()->build(), chave,
                    vx::TextFold::digitsOnly(FEventoNFe.InfEvento.id) + u"-procEventoNFe.pdf"_s);
}

void TfrlDANFeEventoRL::SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe,
                                  const TInfEventoCollectionItem &FEventoNFe, const QString &AFile, const TNFe *ANFe)
{
    // The temporary form lives until the end of the full expression, so it is still there while
    // the report is built and written.
    vx::report::writePdf(classe(ADANFe, FEventoNFe, ANFe)->Montar()->build(), AFile);
}

void TfrlDANFeEventoRL::SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe,
                                  const TInfEventoCollectionItem &FEventoNFe, QIODevice &AStream, const TNFe *ANFe)
{
    vx::report::writePdf(classe(ADANFe, FEventoNFe, ANFe)->Montar()->build(), AStream);
}

// Has the signature of TClasse, so it can be passed as the factory to Imprimir and SalvarPDF.
std::unique_ptr<TfrlDANFeEventoRL> TfrlDANFeEventoRLRetrato::Criar(const TVIVoNFeDANFeRL &danfe,
                                                                  const TInfEventoCollectionItem &evento,
                                                                  const TNFe *nfe)
{
    return std::make_unique<TfrlDANFeEventoRLRetrato>(danfe, evento, nfe);
}

void TfrlDANFeEventoRLRetrato::PrepararRelatorio(Report &r)
{
    // The helper exists for this statement alone; the bands it adds belong to the report.
    Evento(fpDANFe, fpEventoNFe, fpNFe, r).montar();
}

} // namespace vx::nfe
