/*
 * Builds the printed DANFSe of this layout from the note in fpNFSe and the print settings in
 * fpDANFSe. PrepararRelatorio runs once from top to bottom and adds the bands: page header,
 * provider, taker, description, items, values with classification, observations and the optional
 * stub. Everything sits at fixed coordinates, so a band's height, its rules and its texts have to
 * be changed together. Long texts are cut into chunks first: the first chunk goes into its own
 * band and the rest is handed to continuacaoDoTexto. TotalDoItem and Recolhimento derive single
 * printed values and leave the note as it is.
 */
#include "fiscal/nfse/print/frlXDANFSeRLSimplISS.h"

#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/print/BlocosDANFSe_p.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"

#include "core/report/Report.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using namespace blocos;

// A zero total counts as "not given": quantity 3 at 10.00 with total 0 prints 30.00. A total other
// than zero is printed as it stands, even when it differs from the product.
vx::dfe::Decimal TfrlXDANFSeRLSimplISS::TotalDoItem(const TItemServicoCollectionItem &item)
{
    return item.ValorTotal.isZero() ? item.Quantidade * item.ValorUnitario : item.ValorTotal;
}

// Text for the "Recolhimento:" cell, taken from the ISS retention state. A state outside the three
// cases gives an empty text, so the label prints with nothing beside it.
QString TfrlXDANFSeRLSimplISS::Recolhimento() const
{
    switch (fpNFSe.Servico.Valores.IssRetido) {
    case TnfseSituacaoTributaria::stRetencao: return u"Com Retenção"_s;
    case TnfseSituacaoTributaria::stNormal: return u"Sem Retenção"_s;
    case TnfseSituacaoTributaria::stSubstituicao: return u"Substituição"_s;
    default: return {};
    }
}

void TfrlXDANFSeRLSimplISS::PrepararRelatorio(Report &r)
{
    // These are references into the members, so the layout reads the live note and settings. The
    // number and the issue date are formatted once here because more than one band prints them.
    const TNFSe &n = fpNFSe;
    const TVIVoNFSeXDANFSeRL &d = fpDANFSe;
    const TPrestadorConfig &p = d.Prestador();
    // The taker block draws on two sources: registrations, complement, e-mail and phone come from
    // this value, while name, document, city and state come straight from the note.
    const TTomadorConfig tom = d.DadosTomador(n);
    const auto &v = n.Servico.Valores;
    const QString numero = NumeroDaNota(n.Numero);
    // An invalid date prints as blank. The same text serves as "Data Emissão" in the header and as
    // "Data Geração" in the summary.
    const QString emissao = n.DataEmissao.isValid() ? n.DataEmissao.toString(u"dd/MM/yyyy HH:mm"_s) : QString();

    Band &cab = r.addBand(BandKind::PageHeader, u"rlbCabecalho"_s, 97);
    moldura(cab);
    // The rule at x 576 splits the header: logo, city hall and title to the left, number, series,
    // date and verification code to the right. The three short rules that follow divide only the
    // right part into rows.
    linha(cab, 576, 0, 576, 97);
    for (double y : {45.0, 63.0, 81.0})
        linha(cab, 575, y, kLargura, y);
    linha(cab, 1, 82, 575, 82);
    auto &logo = cab.addImage(QRectF(9, 15, 60, 60), vx::report::ImageMode::Fit);
    logo.load(d.Logo);
    // The logo is expanded only when both configured sizes are zero and the option is on. It then
    // takes the place of the city hall text, which is not printed; the title at y 66 is printed in
    // both cases.
    if (d.TamanhoLogoHeight == 0 && d.TamanhoLogoWidth == 0 && d.ExpandeLogoMarca) {
        expandirLogo(logo, QRectF(9, 15, 580, 60), d.ExpandeLogoMarcaConfig);
    } else {
        memo(cab, 76, 4, 493, 60, TrocarQuebras(d.Prefeitura), vx::report::Arial(8, true), Qt::AlignHCenter);
    }
    texto(cab, 76, 66, 494, 14, u"NOTA FISCAL DE SERVIÇOS ELETRÔNICA - NFS-E"_s, 8, true, Qt::AlignHCenter);
    texto(cab, 588, 8, 151, 14, u"Número da Nota Fiscal"_s, 8, false, Qt::AlignHCenter);
    texto(cab, 588, 23, 151, 18, numero, 8, true, Qt::AlignHCenter);
    texto(cab, 580, 48, 74, 14, u"Série:"_s, 8, false, Qt::AlignRight);
    // The series in the header is a fixed letter of this layout. The series of the RPS is a
    // different value and prints further down as "Série RPS:".
    texto(cab, 657, 48, 66, 14, u"E"_s, 8, true);
    texto(cab, 578, 66, 76, 14, u"Data Emissão:"_s, 8, false, Qt::AlignRight);
    texto(cab, 657, 66, 94, 14, emissao, 8, true);
    texto(cab, 578, 83, 76, 12, u"Certificação:"_s, 8, false, Qt::AlignRight);
    texto(cab, 657, 83, 94, 14, n.CodigoVerificacao, 8, true);
    texto(cab, 4, 83, 565, 12, u"DADOS DO PRESTADOR"_s, 8, true, Qt::AlignHCenter);

    Band &pre = r.addBand(BandKind::Title, u"rlbPrestador"_s, 81);
    moldura(pre);
    pre.addImage(QRectF(9, 9, 60, 60), vx::report::ImageMode::Fit).load(p.Logo);
    // The number and the CEP join the address only when they are filled, while the district and
    // its dash are always added. Street "Rua A", number "10" and district "Centro" give "Rua A, 10
    // Centro - ", with the CEP after it.
    QString endereco = p.Endereco.trimmed();
    if (!p.Numero.trimmed().isEmpty())
        endereco += u", "_s + p.Numero.trimmed();
    endereco += u" "_s + p.Bairro.trimmed() + u" - "_s;
    if (!p.CEP.trimmed().isEmpty())
        endereco += u" CEP: "_s + cep(p.CEP);
    // Each row holds the position of the label, the label's width, the label and the value. The
    // value's own width is not stored: the loop below works it out from the column in which the
    // row starts.
    const struct
    {
        double x, y, wr;
        const char16_t *rotulo;
        QString valor;
    } prestador[] = {{75, 1, 99, u"Nome/Razão Social:", p.RazaoSocial},
                     {75, 14, 77, u"Nome Fantasia:", p.NomeFantasia},
                     {75, 27, 53, u"CPF/CNPJ:", FormatarCNPJouCPF(p.CNPJ)},
                     {291, 27, 76, u"Insc. Municipal:", p.InscricaoMunicipal},
                     {556, 27, 73, u"Insc. Estadual:", p.InscricaoEstadual},
                     {75, 39, 52, u"Endereço:", endereco},
                     {75, 52, 50, u"Município:", p.Municipio.trimmed()},
                     {556, 52, 19, u"UF:", p.UF.trimmed()},
                     {75, 65, 38, u"Compl.:", p.Complemento.trimmed()},
                     {291, 65, 34, u"E-mail:", p.EMail.trimmed()},
                     {556, 65, 48, u"Telefone:", p.Fone.trimmed().isEmpty() ? QString() : FormatarFone(p.Fone.trimmed())}};
    for (const auto &c : prestador) {
        texto(pre, c.x, c.y, c.wr + 4, 14, QString::fromUtf16(c.rotulo), 8);
        // Finds the right edge of the value. Rows y 27, 52 and 65 are split into columns starting
        // at 75, 291 and 556, so their values stop at 288, 552 or near the border; the other rows
        // run almost the full width. For the CPF/CNPJ at x 75 with label width 53, the value
        // starts at 132 and ends at 288, which makes it 156 wide. The y values are compared
        // exactly, so moving a split row in the table means changing them here too.
        const double fim = c.x < 291 && c.y != 27 && c.y != 52 && c.y != 65 ? kLargura - 4 : (c.x < 291 ? 288 : c.x < 556 ? 552 : kLargura - 2);
        texto(pre, c.x + c.wr + 4, c.y, fim - (c.x + c.wr + 4), 14, c.valor, 8, true);
    }

    Band &tb = r.addBand(BandKind::Title, u"rlbTomador"_s, 84);
    moldura(tb);
    linha(tb, 0, 15, kLargura, 15);
    const auto &t = n.Tomador;
    texto(tb, 114, 1, 528, 11, u"DADOS DO TOMADOR"_s, 8, true, Qt::AlignHCenter);
    // A taker with a NIF gets both the other label and the other value. The NIF prints as the note
    // holds it, while a CPF or CNPJ goes through the formatter.
    const bool nif = !t.IdentificacaoTomador.Nif.isEmpty();
    // Without a street in the note, the address text of the taker's settings data is used whole;
    // otherwise street, number and district are joined from the note. The CEP comes from the note
    // either way. It is cut to eight digits, which keeps it within an int: "01310-100" becomes
    // 01310100 and reaches FormatarCEP as 1310100. A CEP without digits reaches it as 0.
    const QString enderecoTomador =
        t.Endereco.Endereco.trimmed().isEmpty()
            ? tom.Endereco.trimmed() + u" - CEP: "_s + vx::nfe::FormatarCEP(vx::TextFold::digitsOnly(t.Endereco.CEP).left(8).toInt())
            : t.Endereco.Endereco.trimmed() + u", "_s + t.Endereco.Numero.trimmed() + u" - "_s
                  + t.Endereco.Bairro.trimmed() + u" - CEP: "_s
                  + vx::nfe::FormatarCEP(vx::TextFold::digitsOnly(t.Endereco.CEP).left(8).toInt());
    // Unlike the provider's table, this one carries the value's width in each row, so a wider
    // label also calls for a look at wv to keep the value inside its column.
    const struct
    {
        double x, y, wr, wv;
        QString rotulo, valor;
    } tomador[] = {{9, 17, 99, 630, u"Nome/Razão Social:"_s, t.RazaoSocial},
                   {9, 30, 53, 210, nif ? u"NIF:"_s : u"CPF/CNPJ:"_s,
                    nif ? t.IdentificacaoTomador.Nif : FormatarCNPJouCPF(t.IdentificacaoTomador.CpfCnpj)},
                   {291, 30, 76, 180, u"Insc. Municipal:"_s, tom.InscricaoMunicipal},
                   {556, 30, 73, 114, u"Insc. Estadual:"_s, tom.InscricaoEstadual},
                   {9, 43, 52, 680, u"Endereço:"_s, enderecoTomador},
                   {9, 55, 50, 480, u"Município:"_s, t.Endereco.xMunicipio},
                   {556, 55, 19, 160, u"UF:"_s, t.Endereco.UF},
                   {9, 67, 38, 230, u"Compl.:"_s, tom.Complemento},
                   {291, 67, 34, 220, u"E-mail:"_s, tom.Email},
                   {556, 67, 48, 140, u"Telefone:"_s, FormatarFone(tom.Fone)}};
    for (const auto &c : tomador) {
        texto(tb, c.x, c.y, c.wr + 4, 14, c.rotulo, 8);
        texto(tb, c.x + c.wr + 4, c.y, c.wv, 14, c.valor, 8, true);
    }

    // The description, with the homologation or cancellation mark over it,
    // above the items on every page. One longer than a run of lines prints
    // once instead, run after run, so no page repeats it and none cuts it.
    const QList<QStringList> trechos = trechosDoTexto(n.Servico.Discriminacao, vx::report::Arial(8), 732);
    const bool longa = trechos.size() > 1;
    Band &hi = r.addBand(longa ? BandKind::Title : BandKind::ColumnHeader, u"rlbHeaderItens"_s, 206);
    // The band may grow with the text, but its starting height of 206 leaves room for the mark at
    // y 100 to 132 even when the description is a single line.
    hi.setHeightMode(HeightMode::Grow);
    moldura(hi);
    linha(hi, 0, 16, kLargura, 16);
    texto(hi, 114, 1, 528, 14, u"DISCRIMINAÇÃO DO SERVIÇO"_s, 8, true, Qt::AlignHCenter);
    memo(hi, 10, 20, 732, 14, trechos.first().join(u'\n'), vx::report::Arial(8));
    // Only one mark is printed and cancellation wins: a cancelled note issued in homologation
    // shows "NFS-e CANCELADA". A note in production that is not cancelled gets no mark.
    const bool cancelada = MostraCancelada();
    if (cancelada || d.Producao == TnfseSimNao::snNao)
        texto(hi, 19, 100, 718, 32, cancelada ? u"NFS-e CANCELADA"_s : u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s,
              20, true, Qt::AlignHCenter)
            .setName(u"rllMsgTeste"_s);
    // The remaining chunks use the same left edge, width and font as the first one, so lines
    // broken by the split still fit. They go out as Title bands, like the first chunk of a long
    // text.
    continuacaoDoTexto(r, u"rlbHeaderItens"_s, trechos, 10, 732, vx::report::Arial(8), kLargura, BandKind::Title);

    // The item table is optional. With it, one heading band is followed by one Detail band for
    // each item; without it, a single empty framed row stands in the table's place.
    if (d.DetalharServico) {
        Band &hd = r.addBand(BandKind::ColumnHeader, u"rlbHeaderItensDetalhado"_s, 18);
        moldura(hd);
        for (double x : {411.0, 485.0, 548.0, 644.0})
            linha(hd, x, 0, x, 18);
        texto(hd, 10, 1, 60, 13, u"Item"_s, 8, true);
        texto(hd, 418, 1, 64, 13, u"Tributável"_s, 8, true);
        texto(hd, 500, 1, 40, 13, u"Qtde"_s, 8, true);
        texto(hd, 552, 1, 90, 13, u"Vl.Unitário R$"_s, 8, true);
        texto(hd, 690, 1, 56, 13, u"Total R$"_s, 8, true);
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &item = n.Servico.ItemServico.Items(i);
            Band &b = r.addBand(BandKind::Detail, u"rlbItensServico"_s, 18);
            b.setHeightMode(HeightMode::Grow);
            moldura(b);
            // The item band grows with a long description, so its dividers are set to stretch with
            // it. The heading above has a fixed height of 18 and needs only plain lines.
            for (double x : {410.0, 484.0, 547.0, 643.0})
                b.addLine(QPointF(x, 0), QPointF(x, 18)).setStretchToBand(true);
            memo(b, 8, 2, 395, 14, item.Descricao, vx::report::Arial(8));
            // Only an explicit snSim prints "Sim"; every other value prints "Não".
            texto(b, 417, 2, 60, 12, item.Tributavel == TnfseSimNao::snSim ? u"Sim"_s : u"Não"_s, 8, false,
                  Qt::AlignHCenter);
            texto(b, 490, 2, 54, 14, valor(item.Quantidade), 8, false, Qt::AlignHCenter);
            texto(b, 553, 2, 86, 14, valor(item.ValorUnitario), 8, false, Qt::AlignRight);
            texto(b, 650, 2, 96, 14, valor(TotalDoItem(item)), 8, false, Qt::AlignRight);
        }
    } else {
        moldura(r.addBand(BandKind::Detail, u"rlbItens"_s, 21));
    }

    const auto &cc = n.ConstrucaoCivil;
    // Either the work's code or its ART is enough to open the construction block. The band then
    // gets 32 more units, from 240 to 272, and the block drawn at the end of this band fills just
    // that strip. Both places must keep testing the same flag.
    const bool obra = !cc.CodigoObra.isEmpty() || !cc.Art.isEmpty();
    Band &iss = r.addBand(BandKind::Summary, u"rlbISSQN"_s, obra ? 272 : 240);
    moldura(iss);
    for (double y : {28.0, 56.0, 84.0, 100.0, 116.0, 141.0, 156.0, 239.0})
        linha(iss, 0, y, kLargura, y);
    // The first two dividers run from the top because the first row has two cells on the left. The
    // other three start at y 29, since the right side of that row holds the gross value and has no
    // columns.
    for (double x : {130.0, 260.0})
        linha(iss, x, 0, x, 85);
    for (double x : {389.0, 515.0, 616.0})
        linha(iss, x, 29, x, 85);
    // The cells form three rows at y 2, 29 and 57, and the loop puts each value 13 units below its
    // label. The columns follow the dividers above, so a change to x or w must respect both.
    const struct
    {
        double x, y, w;
        const char16_t *rotulo;
        QString valor;
    } celulas[] = {{4, 2, 124, u"Valor Tributável", valor(v.BaseCalculo)},
                   {133, 2, 126, u"Valor não Tributável", u"0,00"_s},
                   {4, 29, 124, u"Valor Total Deduções", valor(v.ValorDeducoes)},
                   {133, 29, 126, u"Desconto Incondicionado", valor(v.DescontoIncondicionado)},
                   {264, 29, 124, u"Desconto Condicionado", valor(v.DescontoCondicionado)},
                   {394, 29, 120, u"Base de Cálculo", valor(v.BaseCalculo)},
                   {522, 29, 90, u"Alíquota", d.FormatarAliquota(v.Aliquota)},
                   {622, 29, 120, u"Valor do ISS", valor(v.ValorIss)},
                   {4, 57, 124, u"PIS (R$)", valor(v.ValorPis)},
                   {133, 57, 126, u"COFINS (R$)", valor(v.ValorCofins)},
                   {264, 57, 124, u"INSS (R$)", valor(v.ValorInss)},
                   {394, 57, 120, u"IR (R$)", valor(v.ValorIr)},
                   {522, 57, 90, u"CSLL (R$)", valor(v.ValorCsll)},
                   {622, 57, 120, u"Outras Retenções", valor(v.OutrasRetencoes)}};
    for (const auto &c : celulas) {
        texto(iss, c.x, c.y, c.w, 13, QString::fromUtf16(c.rotulo), 8, false, Qt::AlignHCenter);
        texto(iss, c.x, c.y + 13, c.w, 13, c.valor, 8, true, Qt::AlignHCenter);
    }
    texto(iss, 379, 8, 232, 14, u"VALOR BRUTO DA NOTA"_s, 8, true, Qt::AlignRight);
    texto(iss, 615, 8, 127, 14, valor(v.ValorServicos), 8, true, Qt::AlignRight);
    texto(iss, 379, 86, 232, 12, u"VALOR LÍQUIDO DA NOTA"_s, 8, true, Qt::AlignRight);
    texto(iss, 615, 86, 127, 12, valor(v.ValorLiquidoNfse), 8, true, Qt::AlignRight);
    texto(iss, 112, 101, 530, 11, u"ENQUADRAMENTO DO SERVIÇO"_s, 8, true, Qt::AlignHCenter);
    QStringList classificacao;
    QString tituloOutras;
    // With a description of the service list item, the activity (if set) and the item print on
    // separate lines, for example "Atividade: Consultoria" above "1.01 - Análise". Without that
    // description the activity prints alone under its own title. With neither, both texts stay
    // empty and no title is drawn.
    if (!n.Servico.xItemListaServico.isEmpty()) {
        tituloOutras = u"OUTRAS INFORMAÇÕES"_s;
        if (!d.Atividade.isEmpty())
            classificacao << u"Atividade: "_s + d.Atividade;
        classificacao << n.Servico.ItemListaServico + u" - "_s + n.Servico.xItemListaServico;
    } else if (!d.Atividade.isEmpty()) {
        tituloOutras = u"Atividade:"_s;
        classificacao << d.Atividade;
    }
    memo(iss, 9, 118, 732, 22, classificacao.join(u'\n'), vx::report::Arial(8));
    if (!tituloOutras.isEmpty())
        texto(iss, 114, 142, 456, 11, tituloOutras, 8, true, Qt::AlignHCenter);
    // This text is kept out of the table below because its label must vanish along with it. When
    // the provider gives a description, the pair prints at y 198, in the middle slot which the
    // table leaves free between "CNAE:" and "NFSe Substituída:".
    const QString natureza = fpProvedor.NaturezaOperacaoDescricao(n.NaturezaOperacao);
    const struct
    {
        double x, y, wr, wv;
        const char16_t *rotulo;
        QString valor;
    } info[] = {{10, 159, 107, 57, u"Mês de Competência:", Competencia(n.Competencia, d.DataCompetenciaCompleta)},
                {180, 159, 100, 279, u"Local Recolhimento:", n.Servico.MunicipioPrestacaoServico},
                {567, 159, 74, 100, u"Data Geração:", emissao},
                {10, 172, 73, 89, u"Recolhimento:", Recolhimento()},
                {180, 172, 58, 322, u"Tributação:", fpProvedor.RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao)},
                {567, 172, 44, 120, u"Nº RPS:", n.IdentificacaoRps.Numero},
                {10, 185, 104, 40, u"Incentivador Cultural:", fpProvedor.SimNaoDescricao(n.IncentivadorCultural)},
                {180, 185, 122, 250, u"Opção Simples Nacional:", fpProvedor.SimNaoDescricao(n.OptanteSimplesNacional)},
                {567, 185, 54, 120, u"Série RPS:", n.IdentificacaoRps.Serie},
                {10, 198, 34, 120, u"CNAE:", n.Servico.CodigoCnae},
                {567, 198, 88, 100, u"NFSe Substituída:", n.NfseSubstituida}};
    for (const auto &c : info) {
        texto(iss, c.x, c.y, c.wr + 2, 14, QString::fromUtf16(c.rotulo), 8);
        texto(iss, c.x + c.wr + 3, c.y, c.wv, 14, c.valor, 8, true);
    }
    if (!natureza.isEmpty()) {
        texto(iss, 180, 198, 75, 14, u"Nat.Operação:"_s, 8);
        texto(iss, 256, 198, 306, 14, natureza, 8, true);
    }
    // The time comes from the settings' clock, not straight from the system. With a user set, the
    // stamp reads like "05/03/2025 14:30   USUÁRIO: ANA". Both values go into one arg call, so a
    // percent sign and digit in the user's name is not taken for a placeholder.
    QString carimbo = d.Relogio().now().toString(u"dd/MM/yyyy HH:mm"_s);
    if (!d.Usuario.isEmpty())
        carimbo = u"%1   USUÁRIO: %2"_s.arg(carimbo, d.Usuario);
    texto(iss, 10, 229, 50, 10, u"Impresso em"_s, 6);
    texto(iss, 61, 229, 115, 10, carimbo, 6);
    if (!d.Sistema.isEmpty())
        texto(iss, 179, 229, 475, 10, u"Desenvolvido por %1 %2"_s.arg(d.Sistema, d.Site), 6);
    // The page number and page count stay as placeholders here, because the count cannot be known
    // while bands are still being added.
    iss.addLabel(QRectF(660, 229, 90, 10), vx::report::pageText(u"Página %1/%2"_s))
        .setFont(vx::report::Arial(6))
        .setAlignment(Qt::AlignRight | Qt::AlignTop);
    if (obra) {
        linha(iss, 0, 257, kLargura, 257);
        texto(iss, 114, 240, 456, 14, u"DETALHAMENTO ESPECIFICO DA CONSTRUÇÃO CIVIL"_s, 8, true, Qt::AlignHCenter);
        texto(iss, 10, 259, 84, 14, u"Código da Obra:"_s, 8);
        texto(iss, 95, 259, 300, 14, cc.CodigoObra, 8, true);
        texto(iss, 404, 259, 66, 14, u"Código ART:"_s, 8);
        texto(iss, 471, 259, 270, 14, cc.Art, 8, true);
    }

    Band &oi = r.addBand(BandKind::Summary, u"rbOutrasInformacoes"_s, 19);
    oi.setHeightMode(HeightMode::Grow);
    moldura(oi);
    texto(oi, 10, 4, 73, 14, u"Observações:"_s, 8);
    // The texts are gathered one per line, and TrocarQuebras is applied to each one before they
    // are joined, so the split below measures the lines as they will print.
    QStringList obs;
    // The document's own observations win in this layout.
    if (!n.OutrasInformacoes.isEmpty())
        obs << TrocarQuebras(n.OutrasInformacoes);
    else if (!d.OutrasInformacaoesImp.isEmpty())
        obs << TrocarQuebras(d.OutrasInformacaoesImp);
    // The supplementary information is added in either case, after whichever text was chosen
    // above.
    if (!n.InformacoesComplementares.isEmpty())
        obs << TrocarQuebras(n.InformacoesComplementares);
    const bool comQr = !n.Link.isEmpty();
    // With the QR code the text spans 85 to 645 and stops short of the image at 648. Without it
    // the text may run to 748.
    const double larguraObs = comQr ? 560 : 663;
    const QList<QStringList> observacoes = trechosDoTexto(obs.join(u'\n'), vx::report::Arial(10), larguraObs);
    memo(oi, 85, 2, larguraObs, 16, observacoes.first().join(u'\n'), vx::report::Arial(10));
    if (comQr) {
        // The starting height of 19 is too low for the code, which ends at y 93, so the band is
        // raised to 98. It can still grow beyond that for a longer text.
        oi.setHeight(98);
        oi.addQrCode(QRectF(648, 3, 90, 90), n.Link).setQuietZone(1).setName(u"imgQRCode"_s);
    }
    // Added before the stub, so that the rest of a long text is placed ahead of the receipt. The
    // narrower width is kept in the continuation as well, because the lines were broken for it.
    continuacaoDoTexto(r, u"rbOutrasInformacoes"_s, observacoes, 85, larguraObs, vx::report::Arial(10), kLargura,
                       BandKind::Summary);

    // The stub repeats the note's number and verification code, so the signed slip still
    // identifies the note once it is separated. The box covers y 6 to 70, and the divider at x 570
    // uses the same limits.
    if (d.ImprimeCanhoto) {
        Band &ca = r.addBand(BandKind::Summary, u"rlbCanhoto"_s, 73);
        ca.addBox(QRectF(0, 6, 751, 64)).setBorderMm(0.2);
        linha(ca, 570, 6, 570, 70);
        linha(ca, 212, 50, 517, 50);
        texto(ca, 10, 7, 85, 14, u"Recebi(emos) de"_s, 8);
        texto(ca, 94, 7, 373, 15, p.RazaoSocial, 8, true);
        texto(ca, 10, 19, 400, 14, u"os serviços constantes da Nota Fiscal de Serviço Eletrônica."_s, 8);
        texto(ca, 10, 39, 136, 12, u"_______ / _______ / __________"_s, 7);
        texto(ca, 60, 53, 30, 10, u"Data"_s, 6);
        texto(ca, 324, 53, 120, 10, u"Assinatura do Recebedor"_s, 6);
        texto(ca, 581, 9, 160, 14, u"NÚMERO DA NOTA FISCAL"_s, 8, false, Qt::AlignHCenter);
        texto(ca, 581, 23, 160, 14, numero, 8, true, Qt::AlignHCenter);
        texto(ca, 581, 41, 160, 14, u"Certificação"_s, 8, false, Qt::AlignHCenter);
        texto(ca, 581, 54, 160, 14, n.CodigoVerificacao, 8, true, Qt::AlignHCenter);
    }
}

} // namespace vx::nfse
