/*
 * Builds the printed service note in the ISSNet layout by adding bands to a report, top to bottom:
 * page header, provider, note data, taker, services, construction work or mark, taxes, additional
 * information, footer and tear-off receipt. The data comes from the note in fpNFSe, the print
 * settings in fpDANFSe and the provider's descriptions in fpProvedor. Positions are literal
 * coordinates, so the ruled lines of a band and the texts between them have to be moved together.
 * Number, date, address and cancellation rules are inherited from TfrlXDANFSeRL, while long texts
 * are cut into pieces that continue in further bands.
 */
#include "fiscal/nfse/print/frlXDANFSeRLISSnet.h"

#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/print/BlocosDANFSe_p.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfse/print/frlXDANFSeRLSimplISS.h"

#include "core/report/Report.h"
#include "core/report/TextMetrics.h"

#include <QFileInfo>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using namespace blocos;

namespace {

// Width shared by the frames, the full-width rules and the continuation bands. The texts use
// literal x positions and widths laid out against 748, so changing this value alone moves the
// frame and not the contents.
constexpr double kLarguraISSNet = 748;

// Frames a whole band. The box starts at the band's current height and is set to stretch with it,
// so a band in Grow mode stays enclosed when its text needs more room than the height given to
// addBand.
void caixa(Band &b) { b.addBox(QRectF(0, 0, kLarguraISSNet, b.height())).setBorderMm(0.2).setStretchToBand(true); }

// Rounds to four decimal places before valor formats the amount, and puts the currency sign inside
// the value because the captions of this layout carry no "(R$)".
QString reais(const vx::dfe::Decimal &v) { return u"R$ "_s + valor(v.rounded(4)); }

} // namespace

// Walks the text once, toggling a flag at each quote, so that ";" separates only outside quotes.
// The quotes themselves are dropped: A;"B;C";D;E gives A, then B;C, then D, and E is cut off by
// the limit of three. A quote that is never closed makes the rest of the text one part.
QStringList TfrlXDANFSeRLISSnet::LinhasDaPrefeitura(const QString &prefeitura)
{
    QStringList partes;
    QString atual;
    bool aspas = false;
    for (QChar c : prefeitura) {
        if (c == u'"')
            aspas = !aspas;
        else if (c == u';' && !aspas) {
            partes << atual;
            atual.clear();
        } else
            atual += c;
    }
    // The last part has no ";" after it and is added here. Empty input gives an empty list rather
    // than one empty line, while a text ending in ";" does give an empty last part.
    if (!prefeitura.isEmpty())
        partes << atual;
    // The caller indexes arrays of three positions and three font sizes with this list, so the
    // limit must not grow without extending those arrays.
    return partes.mid(0, 3);
}

// The note and the settings are held by reference, but the taker's settings are a local value
// obtained for this note. The taker box mixes both sources: name, city and state come from the
// note, while registrations, complement, phone and e-mail come from tom.
void TfrlXDANFSeRLISSnet::PrepararRelatorio(Report &r)
{
    const TNFSe &n = fpNFSe;
    const TVIVoNFSeXDANFSeRL &d = fpDANFSe;
    const TPrestadorConfig &p = d.Prestador();
    const TTomadorConfig tom = d.DadosTomador(n);
    const auto &v = n.Servico.Valores;
    const bool detalhar = DetalharServico();

    Band &cab = r.addBand(BandKind::PageHeader, u"rlbCabecalho"_s, 78);
    caixa(cab);
    linha(cab, 598, 2, 598, 72);
    linha(cab, 598, 41, kLarguraISSNet, 41);
    auto &logo = cab.addImage(QRectF(7, 4, 49, 62), vx::report::ImageMode::Stretch);
    logo.load(d.Logo);
    // The logo takes over the city hall's area only when no explicit size is set, both height and
    // width being zero, and expansion is switched on. The city hall's lines are then left out,
    // since they would lie under the enlarged image.
    if (d.TamanhoLogoHeight == 0 && d.TamanhoLogoWidth == 0 && d.ExpandeLogoMarca) {
        expandirLogo(logo, QRectF(7, 4, 580, 62), d.ExpandeLogoMarcaConfig);
    } else {
        const QStringList linhas = LinhasDaPrefeitura(d.Prefeitura);
        // Vertical position and font size for each of the up to three lines, matched by index.
        // Only the first line is bold.
        const double tops[] = {10, 30, 49};
        const double tamanhos[] = {12, 12, 10};
        for (qsizetype i = 0; i < linhas.size(); ++i)
            texto(cab, 61, tops[i], 530, 19, linhas[i], tamanhos[i], i == 0);
    }
    texto(cab, 603, 2, 100, 10, u"Série do Documento"_s, 6);
    memo(cab, 604, 12, 138, 28, u"Nota Fiscal de Serviço\nEletrônica - NFS-e"_s, vx::report::Arial(8), Qt::AlignHCenter);
    texto(cab, 603, 43, 100, 10, u"Número do Documento"_s, 6);
    texto(cab, 601, 54, 143, 16, n.Numero, 10, true, Qt::AlignHCenter);

    Band &pre = r.addBand(BandKind::Title, u"rlbPrestador"_s, 161);
    caixa(pre);
    linha(pre, 0, 27, kLarguraISSNet, 27);
    for (double x : {483.0, 618.0})
        linha(pre, x, 27, x, 155);
    for (double y : {58.0, 90.0, 122.0})
        linha(pre, 483, y, 618, y);
    texto(pre, 4, 6, 300, 16, u"Dados do Prestador de Serviço"_s, 10, true);
    // The provider's logo counts only when its path names an existing file. This choice drives the
    // layout of the whole box: with a logo the texts start right of the image, without one they
    // move to the left edge and may be longer.
    const bool comLogo = !p.Logo.isEmpty() && QFileInfo(p.Logo).isFile();
    if (comLogo)
        pre.addImage(QRectF(4, 35, 101, 110), vx::report::ImageMode::Fit).load(p.Logo);
    const double x0 = comLogo ? 118 : 4;
    // The name is cut by characters to suit the width left: 44 characters in 478 - 118 = 360 units
    // beside a logo, 58 in 478 - 4 = 474 without one. The receipt at the end prints this same
    // shortened name.
    const QString nome = comLogo ? p.RazaoSocial.left(44) : p.RazaoSocial.trimmed().left(58);
    const QString fantasia = comLogo ? p.NomeFantasia.left(50) : p.NomeFantasia.trimmed().left(65);
    pre.addLabel(QRectF(x0, 33, 478 - x0, 16), nome).setFont(vx::report::reportFont(u"Courier New"_s, 10, true));
    pre.addLabel(QRectF(x0 + 1, 49, 478 - x0, 16), fantasia).setFont(vx::report::reportFont(u"Courier New"_s, 9, true));
    const double xm = comLogo ? 126 : 14;
    memo(pre, xm, 67, 478 - xm, 48, EnderecoDoPrestador(), vx::report::reportFont(u"Times New Roman"_s, 8, true));
    texto(pre, xm, 120, 60, 14, u"CPF/CNPJ:"_s, 8, true);
    texto(pre, xm + 62, 120, 200, 14, FormatarCNPJouCPF(p.CNPJ), 8);
    texto(pre, xm, 134, 27, 14, u"I.M.:"_s, 8, true);
    texto(pre, xm + 28, 134, 105, 14, p.InscricaoMunicipal, 8);
    texto(pre, 262, 134, 21, 14, u"I.E.:"_s, 8, true);
    texto(pre, 285, 134, 190, 14, p.InscricaoEstadual, 8);
    // The four stacked cells between x = 483 and x = 618. Each y lies one unit below a horizontal
    // rule (27, 58, 90, 122), and the loop puts the value 12 units under its caption, so the first
    // pair lands at 28 and 40. An invalid issue date leaves the value blank but keeps the caption.
    const struct
    {
        double y;
        const char16_t *rotulo;
        QString valor;
    } quadros[] = {{28, u"Data de Geração da NFS-e",
                    n.DataEmissao.isValid() ? n.DataEmissao.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString()},
                   {59, u"Data de Competência/Emissão", Competencia(n.Competencia, true)},
                   {91, u"Cód de Autenticidade", n.CodigoVerificacao},
                   {123, u"Responsável pela Retenção", fpProvedor.ResponsavelRetencaoDescricao(n.Servico.ResponsavelRetencao)}};
    for (const auto &q : quadros) {
        texto(pre, 488, q.y, 128, 10, QString::fromUtf16(q.rotulo), 6);
        texto(pre, 486, q.y + 12, 130, 16, q.valor, 10, true, Qt::AlignHCenter);
    }
    // The QR code fills the column right of x = 618. Without a link the column stays ruled and
    // empty.
    if (!n.Link.isEmpty())
        pre.addQrCode(QRectF(625, 34, 115, 115), n.Link).setQuietZone(1).setName(u"rlImgQrCode"_s);

    Band &nota = r.addBand(BandKind::Title, u"rlbDadosNota"_s, 100);
    caixa(nota);
    linha(nota, 0, 27, kLarguraISSNet, 27);
    linha(nota, 0, 61, kLarguraISSNet, 61);
    for (double x : {205.0, 309.0, 562.0})
        linha(nota, x, 28, x, 61);
    linha(nota, 379, 62, 379, 96);
    texto(nota, 4, 7, 400, 16, u"Identificação da Nota Fiscal Eletrônica"_s, 10, true);
    // Caption and value share x and width, with the value 12 units lower. The two values of y are
    // the rows of the box: 29 holds four cells and 64 holds two, matching the vertical rules drawn
    // above.
    const struct
    {
        double x, y, w;
        const char16_t *rotulo;
        QString valor;
    } dados[] = {{4, 29, 199, u"Natureza da Operação", fpProvedor.ExigibilidadeISSDescricao(n.Servico.ExigibilidadeISS)},
                 {209, 29, 98, u"Número do RPS", n.IdentificacaoRps.Numero},
                 {312, 29, 248, u"Série do RPS", u"RPS - Recibo Provisório de Serviço"_s},
                 {565, 29, 180, u"Data de Emissão do RPS",
                  n.DataEmissaoRps.isValid() ? n.DataEmissaoRps.toString(u"dd/MM/yyyy"_s) : QString()},
                 {4, 64, 369, u"Local dos Serviços", n.Servico.MunicipioPrestacaoServico},
                 {384, 64, 360, u"Município Incidência", n.Servico.xMunicipioIncidencia}};
    for (const auto &c : dados) {
        texto(nota, c.x, c.y, c.w, 10, QString::fromUtf16(c.rotulo), 6);
        texto(nota, c.x, c.y + 12, c.w, 16, c.valor, 10);
    }

    Band &tb = r.addBand(BandKind::Title, u"rlbTomador"_s, 145);
    caixa(tb);
    linha(tb, 0, 27, kLarguraISSNet, 27);
    const auto &t = n.Tomador;
    texto(tb, 4, 7, 300, 16, u"Dados do Tomador de Serviço"_s, 10, true);
    const bool nif = !t.IdentificacaoTomador.Nif.isEmpty();
    // Keeps the digits only, at most eight, and passes them on as a number: "01310-100" becomes
    // 01310100 and then 1310100, so showing the leading zero is up to FormatarCEP. A CEP without
    // digits is passed as 0.
    const QString cepTomador = vx::nfe::FormatarCEP(vx::TextFold::digitsOnly(t.Endereco.CEP).left(8).toInt());
    QString endereco;
    // Three cases, in this order. With no street in the note, the address from the taker's
    // settings is used with the note's CEP; for the state "EX", a taker abroad, the country
    // replaces number, district and CEP; otherwise the full domestic address is written.
    if (t.Endereco.Endereco.trimmed().isEmpty())
        endereco = tom.Endereco.trimmed() + u" - CEP: "_s + cepTomador;
    else if (t.Endereco.UF.trimmed() == u"EX")
        endereco = t.Endereco.Endereco.trimmed() + u", Pais: "_s + t.Endereco.xPais.trimmed();
    else
        endereco = t.Endereco.Endereco.trimmed() + u", "_s + t.Endereco.Numero.trimmed() + u" - "_s
                   + t.Endereco.Bairro.trimmed() + u" - CEP: "_s + cepTomador;
    // This caption is right-aligned in its own font, so it is drawn apart from the table below,
    // whose first row has an empty caption and prints only the value.
    tb.addLabel(QRectF(2, 34, 63, 14), nif ? u"NIF:"_s : u"CPF/CNPJ:"_s)
        .setFont(vx::report::reportFont(u"Times New Roman"_s, 8, true))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    const struct
    {
        double x, y, wr, wv;
        const char16_t *rotulo;
        QString valor;
    } tomador[] = {{0, 33, 66, 280, u"", nif ? t.IdentificacaoTomador.Nif : FormatarCNPJouCPF(t.IdentificacaoTomador.CpfCnpj)},
                   {353, 34, 24, 180, u"I.E.:", tom.InscricaoEstadual},
                   {561, 34, 27, 158, u"I.M.:", tom.InscricaoMunicipal},
                   {4, 51, 117, 620, u"Nome/Razão Social:", t.RazaoSocial},
                   {4, 68, 63, 675, u"Endereço:", endereco},
                   {4, 85, 88, 650, u"Complemento:", tom.Complemento},
                   {4, 102, 62, 275, u"Município:", t.Endereco.xMunicipio},
                   {345, 102, 22, 80, u"UF:", t.Endereco.UF},
                   {451, 102, 31, 120, u"CEP:", cepTomador},
                   {4, 119, 57, 190, u"Telefone:", FormatarFone(tom.Fone)},
                   {254, 119, 43, 440, u"E-mail:", tom.Email}};
    // The value starts two units after the caption's width, so wr decides where it begins: for
    // "Nome/Razão Social:" that is 4 + 117 + 2 = 123. An empty caption is recognised by its first
    // character being the terminator.
    for (const auto &c : tomador) {
        if (*c.rotulo)
            texto(tb, c.x, c.y, c.wr, 15, QString::fromUtf16(c.rotulo), 9, true);
        texto(tb, c.x + c.wr + 2, c.y - 1, c.wv, 16, c.valor, 10);
    }

    Band &hi = r.addBand(BandKind::ColumnHeader, u"rlbHeaderItens"_s, 27);
    caixa(hi);
    texto(hi, 4, 5, 300, 16, u"Descrição dos Serviços"_s, 10, true);
    // Detailed printing adds a second column header and one growing band per item, so a note
    // without items gets the headers alone. Otherwise the free description of the service is
    // printed as a single text.
    if (detalhar) {
        Band &hd = r.addBand(BandKind::ColumnHeader, u"rlbHeaderItensDetalhado"_s, 16);
        caixa(hd);
        texto(hd, 5, 1, 40, 14, u"Qtde"_s, 8);
        texto(hd, 57, 1, 60, 14, u"Descrição"_s, 8);
        texto(hd, 640, 1, 40, 14, u"Valor"_s, 8);
        texto(hd, 710, 1, 36, 14, u"Total"_s, 8);
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &item = n.Servico.ItemServico.Items(i);
            Band &b = r.addBand(BandKind::Detail, u"rlbItensServico"_s, 18);
            b.setHeightMode(HeightMode::Grow);
            caixa(b);
            texto(b, 5, 2, 46, 14, valor(item.Quantidade), 8, false, Qt::AlignHCenter);
            memo(b, 57, 2, 549, 14, item.Descricao, vx::report::Arial(8));
            texto(b, 606, 2, 59, 14, valor(item.ValorUnitario), 8, false, Qt::AlignRight);
            // The total comes from the SimplISS layout's TotalDoItem, so a change to that
            // calculation also changes this column.
            texto(b, 668, 2, 78, 14, valor(TfrlXDANFSeRLSimplISS::TotalDoItem(item)), 8, false, Qt::AlignRight);
        }
    } else {
        Band &it = r.addBand(BandKind::Detail, u"rlbItens"_s, 26);
        it.setHeightMode(HeightMode::Grow);
        caixa(it);
        // Splitting, first piece and continuation must use the same font and the same width of
        // 737, or the lines measured here would not match the lines printed. first() is taken
        // without a check, which relies on the splitter returning at least one piece even for an
        // empty description.
        const QList<QStringList> trechos = trechosDoTexto(n.Servico.Discriminacao, vx::report::Arial(8), 737);
        memo(it, 10, 6, 737, 14, trechos.first().join(u'\n'), vx::report::Arial(8));
        continuacaoDoTexto(r, u"rlbItens"_s, trechos, 10, 737, vx::report::Arial(8), kLarguraISSNet);
    }

    const auto &cc = n.ConstrucaoCivil;
    const bool obra = !cc.CodigoObra.isEmpty() || !cc.Art.isEmpty();
    const bool cancelada = MostraCancelada();
    const bool marca = cancelada || d.Producao == TnfseSimNao::snNao;
    // The band exists only when there is construction data or a mark to show, so an ordinary
    // production note has no empty box here. When a cancelled note was also issued in
    // homologation, the cancellation text wins.
    if (obra || marca) {
        Band &co = r.addBand(BandKind::Summary, u"rbConstrucao"_s, 50);
        caixa(co);
        if (obra) {
            texto(co, 4, 6, 108, 16, u"Construção Civil"_s, 10, true, Qt::AlignHCenter);
            texto(co, 422, 8, 92, 14, u"Código da Obra:"_s, 8, true);
            texto(co, 515, 8, 72, 14, cc.CodigoObra, 8, true);
            texto(co, 590, 8, 72, 14, u"Código ART:"_s, 8, true);
            texto(co, 663, 8, 83, 14, cc.Art, 8);
        }
        if (marca)
            texto(co, 5, 8, 738, 32, cancelada ? u"NFS-e CANCELADA"_s : u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s,
                  20, true, Qt::AlignHCenter)
                .setName(u"rllMsgTeste"_s);
    }

    Band &iss = r.addBand(BandKind::Summary, u"rlbISSQN"_s, 130);
    caixa(iss);
    for (double y : {26.0, 58.0, 91.0})
        linha(iss, 0, y, kLarguraISSNet, y);
    for (double x : {386.0, 438.0, 526.0, 615.0})
        linha(iss, x, 26, x, 59);
    for (double x : {110.0, 216.0, 309.0, 426.0, 522.0, 607.0})
        linha(iss, x, 58, x, 92);
    // The bottom row has one more divider than the row above, at 367, because IRRF and CSLL share
    // the width that "Base de Cálculo" has to itself.
    for (double x : {110.0, 216.0, 309.0, 367.0, 426.0, 522.0, 607.0})
        linha(iss, x, 91, x, 125);
    texto(iss, 4, 6, 300, 16, u"Detalhamento dos Tributos"_s, 10, true);
    const struct
    {
        double x, y, w;
        const char16_t *rotulo;
        QString valor;
        bool negrito;
        Qt::Alignment a;
    } tributos[] = {
        {4, 28, 376, u"Atividade do Município", n.DescricaoCodigoTributacaoMunicipio, false, Qt::AlignLeft},
        {390, 28, 45, u"Alíquota", d.FormatarAliquota(v.Aliquota), true, Qt::AlignRight},
        {442, 28, 80, u"Item da LC116/2003", n.Servico.ItemListaServico, false, Qt::AlignLeft},
        {529, 28, 84, u"Cód. NBS", n.Servico.CodigoNBS, false, Qt::AlignLeft},
        {618, 28, 126, u"Cód. CNAE", n.Servico.CodigoCnae, false, Qt::AlignLeft},
        {4, 61, 103, u"Valor Total dos Serviços", reais(v.ValorServicos), true, Qt::AlignRight},
        {113, 61, 99, u"Desconto Incondicionado", reais(v.DescontoIncondicionado), false, Qt::AlignRight},
        {218, 61, 88, u"Deduções Base Cálculo", reais(v.ValorDeducoes), false, Qt::AlignRight},
        {312, 61, 110, u"Base de Cálculo", reais(v.BaseCalculo), false, Qt::AlignRight},
        {430, 61, 88, u"Total do ISSQN", reais(v.ValorIss), false, Qt::AlignRight},
        {526, 61, 78, u"ISSQN Retido", fpProvedor.SituacaoTributariaDescricao(v.IssRetido), false, Qt::AlignLeft},
        {610, 61, 133, u"Desconto Condicionado", reais(v.DescontoCondicionado), false, Qt::AlignRight},
        {4, 94, 103, u"PIS", reais(v.ValorPis), false, Qt::AlignRight},
        {113, 94, 99, u"COFINS", reais(v.ValorCofins), false, Qt::AlignRight},
        {218, 94, 88, u"INSS", reais(v.ValorInss), false, Qt::AlignRight},
        {312, 94, 53, u"IRRF", reais(v.ValorIr), false, Qt::AlignRight},
        {370, 94, 54, u"CSLL", reais(v.ValorCsll), false, Qt::AlignRight},
        {430, 94, 89, u"Outras Retenções", reais(v.OutrasRetencoes), false, Qt::AlignRight},
        {526, 94, 78, u"Valor ISSQN Retido", reais(v.ValorIssRetido), false, Qt::AlignRight},
        {611, 94, 132, u"Valor Líquido da Nota Fiscal", reais(v.ValorLiquidoNfse), true, Qt::AlignRight}};
    // The row position also selects the style. The first row (y = 28) has plain captions and
    // values in size 10; the rows at 61 and 94 have bold captions and values in size 8. Moving a
    // row across 30 or 60 therefore changes its fonts too.
    for (const auto &c : tributos) {
        texto(iss, c.x, c.y, c.w, 10, QString::fromUtf16(c.rotulo), 6, c.y > 30);
        texto(iss, c.x, c.y + 11, c.w, 16, c.valor, c.y > 60 ? 8 : 10, c.negrito, c.a);
    }

    Band &oi = r.addBand(BandKind::Summary, u"rbOutrasInformacoes"_s, 50);
    oi.setHeightMode(HeightMode::Grow);
    caixa(oi);
    linha(oi, 0, 26, kLarguraISSNet, 26);
    texto(oi, 4, 7, 300, 16, u"Informações Adicionais"_s, 10, true);
    // The text given in the print settings replaces the note's own additional information, while
    // the complementary information is added in either case.
    QStringList obs;
    if (!d.OutrasInformacaoesImp.isEmpty())
        obs << TrocarQuebras(d.OutrasInformacaoesImp);
    else if (!n.OutrasInformacoes.isEmpty())
        obs << TrocarQuebras(n.OutrasInformacoes);
    if (!n.InformacoesComplementares.isEmpty())
        obs << TrocarQuebras(n.InformacoesComplementares);
    const QList<QStringList> observacoes = trechosDoTexto(obs.join(u'\n'), vx::report::Arial(8), 740);
    memo(oi, 5, 31, 740, 14, observacoes.first().join(u'\n'), vx::report::Arial(8));
    // The kind is passed explicitly so that the continuation bands are Summary bands like the one
    // they continue.
    continuacaoDoTexto(r, u"rbOutrasInformacoes"_s, observacoes, 5, 740, vx::report::Arial(8), kLarguraISSNet,
                       BandKind::Summary);

    Band &rod = r.addBand(BandKind::Summary, u"RLBand1"_s, 23);
    // The printing time appears only together with a user name, and is read from the clock held by
    // the settings rather than directly from the system.
    if (!d.Usuario.isEmpty())
        texto(rod, 3, 1, 300, 10,
              u"DATA / HORA DA IMPRESSÃO: "_s + d.Relogio().now().toString(u"dd/MM/yyyy HH:mm:ss"_s) + u" - "_s
                  + d.Usuario,
              6);
    if (!d.Sistema.isEmpty())
        texto(rod, 400, 1, 346, 10, u"Desenvolvido por %1"_s.arg(d.Sistema), 6, false, Qt::AlignRight);
    texto(rod, 3, 10, 742, 12, d.Site, 7, true, Qt::AlignHCenter);

    // The receipt is optional and drawn in its own box rather than with caixa, since its frame
    // starts six units below the top of the band. Its note number goes through NumeroDaNota and is
    // zero-padded, unlike the one in the header.
    if (d.ImprimeCanhoto) {
        Band &ca = r.addBand(BandKind::Summary, u"rlbCanhoto"_s, 73);
        ca.addBox(QRectF(1, 6, 744, 64)).setBorderMm(0.2);
        linha(ca, 603, 6, 603, 70);
        linha(ca, 345, 64, 593, 64);
        texto(ca, 5, 7, 85, 14, u"Recebi(emos) de"_s, 8);
        texto(ca, 88, 7, 505, 15, nome, 8, true);
        texto(ca, 6, 19, 500, 14, u"os serviços constantes da Nota Fiscal Eletronica de Serviço  (NFSe) ao lado."_s, 8);
        ca.addLabel(QRectF(6, 32, 587, 15),
                    u"Emissão:"_s + (n.DataEmissao.isValid() ? n.DataEmissao.toString(u"dd/MM/yy"_s) : QString())
                        + u"-Tomador:"_s + t.RazaoSocial + u"-Total:"_s + valor(v.ValorLiquidoNfse))
            .setFont(vx::report::reportFont(u"Times New Roman"_s, 8, true));
        texto(ca, 12, 53, 30, 10, u"DATA"_s, 6);
        texto(ca, 54, 53, 141, 12, u"_______ / _______ / __________"_s, 7);
        texto(ca, 202, 53, 140, 10, u"Identificação e Assinatura do Recebedor"_s, 6);
        texto(ca, 620, 15, 108, 16, u"Número da Nota"_s, 10, true, Qt::AlignHCenter);
        ca.addLabel(QRectF(609, 42, 128, 18), NumeroDaNota(n.Numero))
            .setFont(vx::report::reportFont(u"Times New Roman"_s, 10, true))
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
}

} // namespace vx::nfse
