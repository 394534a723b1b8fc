/*
 * Holds the formatting rules that the note layouts inherit from TfrlXDANFSeRL, and builds the
 * portrait layout on top of them. PrepararRelatorio adds the bands from the page header down to
 * the tear-off receipt, calling the text helpers for addresses, service codes and additional
 * information. The helpers read fpNFSe, fpDANFSe and fpProvedor and return finished text, with
 * line breaks where a block has several lines. Amounts are printed as the note carries them; no
 * total is calculated here. The national standard provider changes some captions and drops some
 * fields along the way.
 */
#include "fiscal/nfse/print/frlXDANFSeRLRetrato.h"

#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/print/BlocosDANFSe_p.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"

#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/report/TextMetrics.h"
#include "core/util/TextFold.h"

#include <QSet>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::nfe::FormatarNumero;

using namespace blocos;

// Pads the number with zeros to 11 places: " 123 " becomes 00000000123. The width is a minimum, so
// the 15 digits of 202400000000123 are printed in full. Text that is empty, not a whole number or
// too large for 64 bits prints as eleven zeros.
QString TfrlXDANFSeRL::NumeroDaNota(const QString &numero)
{
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    return u"%1"_s.arg(ok ? n : 0, 11, 10, QChar(u'0'));
}

// An hour of zero is taken as a date without a time: 05/03/2024 at 00:00:00 prints as 05/03/2024,
// while 14:30:00 on that day is added after the date. An invalid date gives an empty text.
QString TfrlXDANFSeRL::DataDeEmissao(const QDateTime &data)
{
    if (!data.isValid())
        return {};
    return data.time().hour() != 0 ? data.toString(u"dd/MM/yyyy HH:mm:ss"_s) : data.toString(u"dd/MM/yyyy"_s);
}

// Gives day, month and year, or only month and year: 05/03/2024 or 03/2024. The portrait layout
// takes the choice from the settings; the ISSNet layout asks for the full form.
QString TfrlXDANFSeRL::Competencia(const QDateTime &data, bool completa)
{
    if (!data.isValid())
        return {};
    return data.toString(completa ? u"dd/MM/yyyy"_s : u"MM/yyyy"_s);
}

// Returns three lines joined by line breaks: street, district with city, and contacts. The third
// may be empty, but its break remains, so the text has the same number of breaks for every
// provider.
QString TfrlXDANFSeRL::EnderecoDoPrestador() const
{
    const TPrestadorConfig &p = fpDANFSe.Prestador();
    QString l1 = p.Endereco.trimmed();
    // Number and complement bring their own separators, so a missing one leaves no stray comma:
    // "Rua A", "10" and "Sala 2" give "Rua A, 10 Sala 2", and without the number "Rua A Sala 2".
    if (!p.Numero.trimmed().isEmpty())
        l1 += u", "_s + p.Numero.trimmed();
    if (!p.Complemento.trimmed().isEmpty())
        l1 += u" "_s + p.Complemento.trimmed();
    QString l2 = p.Bairro.trimmed() + u" - "_s + p.Municipio.trimmed() + u" - "_s + p.UF.trimmed();
    if (!p.CEP.trimmed().isEmpty())
        l2 += u" CEP: "_s + cep(p.CEP);
    QString l3;
    if (!p.Fone.trimmed().isEmpty())
        l3 += u"Fone: "_s + FormatarFone(p.Fone.trimmed());
    // The space before the e-mail is needed only when a phone precedes it on the line.
    if (!p.EMail.trimmed().isEmpty())
        l3 += (l3.isEmpty() ? QString() : u" "_s) + u"e-mail: "_s + p.EMail.trimmed();
    return l1 + u"\n"_s + l2 + u"\n"_s + l3;
}

// Chooses among three forms. A blank street in the note falls back to the address in the taker's
// settings, still with the note's CEP; the state "EX" gives street and country without CEP; any
// other state gives street, number, district and CEP. The blank street is tested first, so it also
// decides for a taker abroad.
QString TfrlXDANFSeRLRetrato::EnderecoDoTomador() const
{
    const TEndereco &e = fpNFSe.Tomador.Endereco;
    if (e.Endereco.trimmed().isEmpty())
        return fpDANFSe.DadosTomador(fpNFSe).Endereco.trimmed() + u" - CEP: "_s + cep(e.CEP);
    if (e.UF.trimmed() == u"EX")
        return e.Endereco.trimmed() + u", Pais: "_s + e.xPais.trimmed();
    return e.Endereco.trimmed() + u", "_s + e.Numero.trimmed() + u" - "_s + e.Bairro.trimmed() + u" - CEP: "_s
           + cep(e.CEP);
}

// Builds the block of codes printed in bold under the services, one line per fact that is present.
// Codes on the items take precedence over the code of the service as a whole, and the block is
// empty when nothing is filled in.
QString TfrlXDANFSeRLRetrato::CodigosDeServico() const
{
    const auto &s = fpNFSe.Servico;
    QStringList linhas;
    bool algumComCodigo = false;
    // A first pass only finds out whether the items carry codes or code descriptions, because the
    // heading must be written before the list and the service's own code is used only when they
    // carry none.
    for (int i = 0; i < s.ItemServico.Count(); ++i) {
        const auto &item = s.ItemServico.Items(i);
        algumComCodigo = algumComCodigo || !item.ItemListaServico.trimmed().isEmpty()
                         || !item.xItemListaServico.trimmed().isEmpty();
    }
    if (algumComCodigo) {
        linhas << u"Código Serviço:"_s;
        // Each code once, compared whole: 1.01 is not hidden by an earlier 11.01.
        QSet<QString> listados;
        for (int i = 0; i < s.ItemServico.Count(); ++i) {
            const auto &item = s.ItemServico.Items(i);
            const QString codigo = item.ItemListaServico.trimmed();
            // Because a repeated code is skipped, the description printed is that of its first
            // item: two items with 1.07 and different descriptions give one line with the first
            // description.
            if (codigo.isEmpty() || listados.contains(codigo))
                continue;
            listados.insert(codigo);
            linhas << u"   "_s + codigo + u" - "_s + item.xItemListaServico;
        }
    } else if (!s.xItemListaServico.isEmpty()) {
        // This fallback depends on the description, not on the code: a service code without its
        // description prints neither the line nor the heading.
        linhas << u"Código Serviço:"_s << u"   "_s + s.ItemListaServico + u" - "_s + s.xItemListaServico;
    }
    if (!s.CodigoNBS.isEmpty())
        linhas << u"Código NBS: "_s + s.CodigoNBS;
    if (!fpDANFSe.Atividade.isEmpty())
        linhas << u"Atividade: "_s + fpDANFSe.Atividade;
    if (!s.xCodigoTributacaoMunicipio.isEmpty())
        linhas << u"Cod. Tributacao Municipio: "_s + s.xCodigoTributacaoMunicipio;
    if (!s.CodigoCnae.isEmpty())
        linhas << u"Código CNAE: "_s + s.CodigoCnae;
    return linhas.join(u'\n');
}

// Joins the additional texts in a fixed order: municipality where the tax falls due, general
// information, complementary information, and the service's own complement. Empty ones are left
// out, so no blank line stands in for them.
QString TfrlXDANFSeRLRetrato::OutrasInformacoes() const
{
    QStringList partes;
    const auto &s = fpNFSe.Servico;
    // Zero stands for no municipality informed, and the line is then omitted.
    if (s.MunicipioIncidencia != 0)
        partes << u"Cod/Municipio da incidencia do ISSQN: "_s + QString::number(s.MunicipioIncidencia) + u" / "_s
                      + s.xMunicipioIncidencia;
    // The text from the print settings replaces the one in the note; the two are never printed
    // together.
    if (!fpDANFSe.OutrasInformacaoesImp.isEmpty())
        partes << fpDANFSe.OutrasInformacaoesImp;
    else if (!fpNFSe.OutrasInformacoes.isEmpty())
        partes << fpNFSe.OutrasInformacoes;
    if (!fpNFSe.InformacoesComplementares.isEmpty())
        partes << fpNFSe.InformacoesComplementares;
    if (!s.infoCompl.xInfComp.isEmpty())
        partes << s.infoCompl.xInfComp;
    // Iterates by reference, so the converted line breaks are stored back into the list before it
    // is joined.
    for (QString &p : partes)
        p = TrocarQuebras(p);
    return partes.join(u'\n');
}

// Any one of four signs is enough: the flag in the print settings, a valid cancellation date, the
// status of the note or the status of the RPS. The layouts test this before the homologation mark,
// so a cancelled test note shows the cancellation.
bool TfrlXDANFSeRL::MostraCancelada() const
{
    return fpDANFSe.Cancelada || fpNFSe.NfseCancelamento.DataHora.isValid()
           || fpNFSe.SituacaoNfse == TStatusNFSe::snCancelado || fpNFSe.StatusRps == TStatusRPS::srCancelado;
}

void TfrlXDANFSeRLRetrato::PrepararRelatorio(Report &r)
{
    const TNFSe &n = fpNFSe;
    const TVIVoNFSeXDANFSeRL &d = fpDANFSe;
    const TConfigGeral &cfg = fpProvedor.ConfigGeral();
    const TPrestadorConfig &p = d.Prestador();
    const TTomadorConfig tom = d.DadosTomador(n);
    const auto &v = n.Servico.Valores;
    // Selects the national standard's variations: the access key caption, another source for the
    // Simples Nacional option, and no operation nature or cultural incentive.
    const bool nacional = d.Provedor == TnfseProvedor::proPadraoNacional;
    const bool detalhar = DetalharServico();
    // Formatted once, so the header and the receipt show the same padded number.
    const QString numero = NumeroDaNota(n.Numero);

    // Header, on every page.
    Band &cab = r.addBand(BandKind::PageHeader, u"rlbCabecalho"_s, 219);
    moldura(cab);
    linha(cab, 595, 0, 595, 180);
    for (double y : {48.0, 92.0, 136.0})
        linha(cab, 596, y, kLargura, y);
    linha(cab, 0, 180, kLargura, 180);
    for (double x : {93.0, 218.0, 420.0})
        linha(cab, x, 180, x, 219);
    auto &logo = cab.addImage(QRectF(9, 9, 120, 112), vx::report::ImageMode::Fit);
    logo.setName(u"rliLogo"_s);
    logo.load(d.Logo);
    // The logo is enlarged only if expansion is on and no size is configured. It then covers the
    // area of the city hall's text, which is why that text is written only in the other branch.
    const bool expandir = d.TamanhoLogoHeight == 0 && d.TamanhoLogoWidth == 0 && d.ExpandeLogoMarca;
    if (expandir) {
        expandirLogo(logo, QRectF(9, 9, 580, 130), d.ExpandeLogoMarcaConfig);
    } else {
        memo(cab, 134, 4, 458, 92, TrocarQuebras(d.Prefeitura), vx::report::Arial(12, true), Qt::AlignHCenter)
            .setName(u"rlmPrefeitura"_s);
    }
    texto(cab, 194, 154, 347, 22, u"Nota Fiscal de Serviço Eletrônica - NFS-e"_s, 14, true);
    texto(cab, 630, 4, 90, 14, u"Número da Nota"_s, 8, true, Qt::AlignHCenter);
    texto(cab, 605, 28, 140, 18, numero, 12, true, Qt::AlignHCenter).setName(u"rllNumNF0"_s);
    texto(cab, 609, 50, 132, 14, u"Data e Hora de Emissão"_s, 8, true, Qt::AlignHCenter);
    texto(cab, 605, 72, 140, 18, DataDeEmissao(n.DataEmissao), 10, true, Qt::AlignHCenter);
    texto(cab, 601, 96, 145, 14, u"Número NFSe substituída:"_s, 8, true);
    texto(cab, 605, 117, 135, 15, n.NfseSubstituida, 10, true);
    texto(cab, 663, 139, 39, 14, u"Página"_s, 8, true);
    // Uses a page template instead of fixed text: the growing bands below have not been laid out
    // yet, so the number of pages is not known at this point.
    Label &pagina = cab.addLabel(QRectF(608, 159, 140, 14), vx::report::pageText(u"%1 / %2"_s));
    pagina.setFont(vx::report::Arial(8)).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    texto(cab, 2, 182, 88, 14, u"Competência:"_s, 8, true, Qt::AlignHCenter);
    texto(cab, 9, 200, 74, 14, Competencia(n.Competencia, d.DataCompetenciaCompleta), 8, false, Qt::AlignHCenter);
    texto(cab, 95, 182, 118, 14, u"Num. RPS/Ser.:"_s, 8, true, Qt::AlignHCenter);
    // The series follows the number after a slash, as in 123/A; without a series the slash is
    // dropped too.
    const QString rps = n.IdentificacaoRps.Numero
                        + (n.IdentificacaoRps.Serie.isEmpty() ? QString() : u"/"_s + n.IdentificacaoRps.Serie);
    texto(cab, 95, 200, 118, 15, rps, 8, false, Qt::AlignHCenter);
    // Switches off caption and value together. The vertical rules at 218 and 420 were already
    // drawn, so the cell stays in place and empty.
    if (ImprimirLocalPrestServ()) {
        texto(cab, 220, 182, 195, 14, u"Município de Prestação do Serviço:"_s, 8, true, Qt::AlignHCenter);
        texto(cab, 220, 200, 196, 15, n.Servico.MunicipioPrestacaoServico, 8, false, Qt::AlignHCenter);
    }
    // Only the caption depends on the provider; the value below is CodigoVerificacao in both
    // cases.
    texto(cab, 426, 182, 320, 14, nacional ? u"Chave de Acesso:"_s : u"Código de Verificação:"_s, 8, true,
          Qt::AlignHCenter)
        .setName(u"rllCodigoChave"_s);
    texto(cab, 426, 199, 320, 17, n.CodigoVerificacao, 8, false, Qt::AlignHCenter);

    // Provider.
    Band &pre = r.addBand(BandKind::Title, u"rlbPrestador"_s, 104);
    pre.setHeightMode(HeightMode::Grow);
    moldura(pre);
    auto &logoPrest = pre.addImage(QRectF(9, 4, 95, 93), vx::report::ImageMode::Fit);
    logoPrest.load(p.Logo);
    texto(pre, 306, 2, 140, 14, u"PRESTADOR DE SERVIÇOS"_s, 8, true, Qt::AlignHCenter);
    texto(pre, 135, 19, 95, 14, u"Nome/Razão Social:"_s, 8);
    // The trade name stands in when there is no company name. The receipt uses the same result.
    const QString nomePrest = p.RazaoSocial.isEmpty() ? p.NomeFantasia : p.RazaoSocial;
    texto(pre, 234, 19, 510, 14, nomePrest, 8, true);
    texto(pre, 135, 35, 55, 14, u"CPF/CNPJ:"_s, 8);
    texto(pre, 194, 35, 150, 13, FormatarCNPJouCPF(p.CNPJ), 8, true);
    texto(pre, 351, 36, 20, 14, u"IM:"_s, 8);
    texto(pre, 379, 35, 120, 14, p.InscricaoMunicipal, 8, true);
    texto(pre, 507, 34, 17, 14, u"IE:"_s, 8);
    texto(pre, 529, 34, 200, 14, p.InscricaoEstadual, 8, true);
    memo(pre, 134, 51, 525, 47, EnderecoDoPrestador(), vx::report::Arial(8, true));

    // Taker.
    Band &tb = r.addBand(BandKind::Title, u"rlbTomador"_s, 102);
    moldura(tb);
    const auto &t = n.Tomador;
    texto(tb, 252, 3, 203, 15, u"TOMADOR DE SERVIÇOS"_s, 10, true, Qt::AlignHCenter);
    texto(tb, 15, 19, 95, 14, u"Nome/Razão Social:"_s, 8);
    texto(tb, 114, 19, 630, 14, t.RazaoSocial, 8, true);
    // A foreign tax number, when present, replaces CPF/CNPJ in both caption and value and is
    // printed as it stands, without the CPF/CNPJ formatting.
    const bool nif = !t.IdentificacaoTomador.Nif.isEmpty();
    texto(tb, 15, 35, 55, 14, nif ? u"NIF:"_s : u"CPF/CNPJ:"_s, 8);
    texto(tb, 74, 35, 175, 14, nif ? t.IdentificacaoTomador.Nif : FormatarCNPJouCPF(t.IdentificacaoTomador.CpfCnpj), 8,
          true);
    texto(tb, 252, 35, 100, 14, u"Inscrição Estadual:"_s, 8);
    texto(tb, 356, 35, 130, 14, tom.InscricaoEstadual, 8, true);
    texto(tb, 488, 35, 100, 14, u"Inscrição Municipal:"_s, 8);
    texto(tb, 592, 35, 155, 14, tom.InscricaoMunicipal, 8, true);
    texto(tb, 15, 51, 49, 14, u"Endereço:"_s, 8);
    texto(tb, 66, 51, 680, 14, EnderecoDoTomador(), 8, true);
    texto(tb, 15, 67, 72, 14, u"Complemento:"_s, 8);
    texto(tb, 94, 67, 330, 14, tom.Complemento, 8, true);
    texto(tb, 430, 67, 52, 14, u"Telefone:"_s, 8);
    texto(tb, 486, 67, 260, 14, FormatarFone(tom.Fone), 8, true);
    texto(tb, 15, 83, 53, 14, u"Município:"_s, 8);
    texto(tb, 70, 83, 300, 14, t.Endereco.xMunicipio, 8, true);
    texto(tb, 374, 83, 20, 14, u"UF:"_s, 8);
    texto(tb, 398, 83, 60, 14, t.Endereco.UF, 8, true);
    texto(tb, 470, 83, 35, 14, u"e-mail:"_s, 8);
    texto(tb, 510, 83, 236, 14, tom.Email, 8, true);

    // Services.
    Band &hi = r.addBand(BandKind::ColumnHeader, u"rlbHeaderItens"_s, 23);
    moldura(hi);
    texto(hi, 264, 4, 214, 15, u"DISCRIMINAÇÃO DOS SERVIÇOS"_s, 10, true, Qt::AlignHCenter);
    // With detailing, each item gets its own growing band and the general description is not
    // printed; without it, that description is the only content. The header's columns and the item
    // cells share their x positions, so both must be changed together.
    if (detalhar) {
        Band &hd = r.addBand(BandKind::ColumnHeader, u"rlbHeaderItensDetalhado"_s, 20);
        moldura(hd);
        texto(hd, 4, 1, 370, 14, u"Descrição"_s, 8);
        texto(hd, 384, 1, 70, 14, u"Valor Unitário"_s, 8);
        texto(hd, 460, 1, 36, 14, u"Qtde"_s, 8, false, Qt::AlignRight);
        texto(hd, 504, 1, 85, 14, u"Valor do Serviço"_s, 8);
        texto(hd, 590, 1, 76, 14, u"Base Cálc. (%)"_s, 8);
        texto(hd, 670, 1, 76, 14, u"Valor ISS"_s, 8, false, Qt::AlignRight);
        for (int i = 0; i < n.Servico.ItemServico.Count(); ++i) {
            const auto &item = n.Servico.ItemServico.Items(i);
            Band &b = r.addBand(BandKind::Detail, u"rlbItensServico"_s, 19);
            b.setHeightMode(HeightMode::Grow);
            moldura(b);
            memo(b, 4, 1, 373, 14, item.Descricao, vx::report::Arial(8));
            texto(b, 384, 1, 70, 14, valor(item.ValorUnitario), 8, false, Qt::AlignRight);
            texto(b, 460, 1, 36, 14, valor(item.Quantidade), 8, false, Qt::AlignHCenter);
            texto(b, 504, 1, 85, 14, valor(item.ValorTotal), 8, false, Qt::AlignRight);
            texto(b, 590, 1, 76, 14, valor(item.BaseCalculo), 8, false, Qt::AlignRight);
            texto(b, 670, 1, 76, 14, valor(item.ValorISS), 8, false, Qt::AlignRight);
        }
    } else {
        Band &it = r.addBand(BandKind::Detail, u"rlbItens"_s, 18);
        it.setHeightMode(HeightMode::Grow);
        moldura(it);
        // One font object serves the splitter, the first piece and the continuation. Together with
        // the width of 740 it determines where lines break, so the three calls have to agree.
        const QFont fonte = vx::report::reportFont(u"Courier New"_s, 8);
        const QList<QStringList> trechos = trechosDoTexto(n.Servico.Discriminacao, fonte, 740);
        // Takes the first piece unchecked, so the splitter must return at least one, also for an
        // empty description.
        memo(it, 4, 6, 740, 11, trechos.first().join(u'\n'), fonte).setName(u"rlmDescricao"_s);
        continuacaoDoTexto(r, u"rlbItens"_s, trechos, 4, 740, fonte, kLargura);
    }

    // Service codes and the homologation or cancellation mark.
    Band &cs = r.addBand(BandKind::Summary, u"rbCodServico"_s, 58);
    cs.setHeightMode(HeightMode::Grow);
    moldura(cs);
    // The reference is kept because the mark below is anchored to this label. It therefore has to
    // stay valid after texto adds another label to the same band.
    Label &codigos = memo(cs, 4, 4, 741, 14, CodigosDeServico(), vx::report::Arial(8, true));
    const bool cancelada = MostraCancelada();
    if (cancelada || d.Producao == TnfseSimNao::snNao) {
        Label &marca = texto(cs, 4, 23, 724, 31,
                             cancelada ? u"NFS-e CANCELADA"_s : u"AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"_s, 20,
                             true, Qt::AlignHCenter);
        // The code list can grow past its starting height, so the mark follows it with a gap of 4
        // instead of staying at y = 23, where a list of several lines would run into it.
        marca.setName(u"rllMsgTeste"_s).setFollow(&codigos, 4);
    }

    // Taxes and values.
    Band &iss = r.addBand(BandKind::Summary, u"rlbISSQN"_s, 259);
    moldura(iss);
    for (double y : {20.0, 38.0, 80.0, 204.0, 238.0})
        linha(iss, 0, y, kLargura, y);
    for (double x : {144.0, 292.0, 436.0, 608.0})
        linha(iss, x, 38, x, 80);
    // These two rules split the lower part into three columns: the provider's values, other
    // information, and the ISSQN calculation. They stop at 238, leaving the last strip whole for
    // the note's total.
    for (double x : {292.0, 480.0})
        linha(iss, x, 80, x, 238);
    const auto &cc = n.ConstrucaoCivil;
    // Either the work code or the ART is enough to fill the top strip. Otherwise the strip stays
    // blank, since the rows below have fixed positions.
    if (!cc.CodigoObra.isEmpty() || !cc.Art.isEmpty()) {
        texto(iss, 5, 3, 334, 15, u"DETALHAMENTO ESPECIFICO DA CONSTRUÇÃO CIVIL"_s, 10, true, Qt::AlignHCenter);
        texto(iss, 431, 4, 80, 14, u"Código da Obra:"_s, 8);
        texto(iss, 511, 4, 80, 14, cc.CodigoObra, 8, true);
        texto(iss, 594, 4, 66, 14, u"Código ART:"_s, 8);
        texto(iss, 662, 4, 86, 14, cc.Art, 8, true);
    }
    texto(iss, 316, 22, 120, 15, u"TRIBUTOS FEDERAIS"_s, 9, true, Qt::AlignHCenter);
    // Each x is the left edge of a cell 130 wide in which caption and amount are both
    // right-aligned, so they end together: PIS at 4 + 130 = 134, before the rule at 144.
    const struct
    {
        double x;
        const char16_t *rotulo;
        vx::dfe::Decimal valor;
    } federais[] = {{4, u"PIS (R$)", v.ValorPis},
                    {149, u"COFINS (R$)", v.ValorCofins},
                    {297, u"IR (R$)", v.ValorIr},
                    {467, u"INSS (R$)", v.ValorInss},
                    {611, u"CSLL (R$)", v.ValorCsll}};
    for (const auto &f : federais) {
        texto(iss, f.x, 42, 130, 15, QString::fromUtf16(f.rotulo), 8, false, Qt::AlignRight);
        texto(iss, f.x, 60, 130, 15, valor(f.valor), 8, false, Qt::AlignRight);
    }
    texto(iss, 4, 83, 282, 14, u"Detalhamento de Valores - Prestador dos Serviços"_s, 8, true, Qt::AlignHCenter);
    // The signs in the captions describe how the amounts relate, but nothing is subtracted here:
    // the net value under the list is the note's own ValorLiquidoNfse, and changing a row does not
    // change it.
    const struct
    {
        double y;
        const char16_t *rotulo;
        vx::dfe::Decimal valor;
    } prestador[] = {{106, u"Valor dos Serviços", v.ValorServicos},
                     {122, u"(-) Desconto Incondicionado", v.DescontoIncondicionado},
                     {138, u"(-) Desconto Condicionado", v.DescontoCondicionado},
                     {154, u"(-) Retenções Federais", v.RetencoesFederais},
                     {170, u"(-) Outras Retenções", v.OutrasRetencoes},
                     {186, u"(-) ISS Retido", v.ValorIssRetido}};
    for (const auto &l : prestador) {
        texto(iss, 10, l.y, 150, 14, QString::fromUtf16(l.rotulo), 8);
        texto(iss, 161, l.y, 125, 14, valor(l.valor), 8, false, Qt::AlignRight);
    }
    texto(iss, 11, 214, 150, 14, u"(=) Valor Líquido"_s, 8, true);
    texto(iss, 163, 210, 121, 20, valor(v.ValorLiquidoNfse), 12, true, Qt::AlignRight);

    texto(iss, 299, 83, 176, 20, u"Outras Informações"_s, 8, true, Qt::AlignHCenter);
    const QString natureza = fpProvedor.NaturezaOperacaoDescricao(n.NaturezaOperacao);
    const QString regime = fpProvedor.RegimeEspecialTributacaoDescricao(n.RegimeEspecialTributacao);
    // The national standard leaves this part blank. For other providers the caption is written
    // only if the code has a description, so no heading stands over an empty text.
    if (!nacional) {
        if (!natureza.isEmpty())
            texto(iss, 299, 106, 176, 15, u"Natureza da Operação"_s, 8, false, Qt::AlignHCenter);
        memo(iss, 299, 122, 176, 38, natureza, vx::report::Arial(8), Qt::AlignHCenter);
    }
    if (!regime.isEmpty())
        texto(iss, 299, 162, 176, 15, u"Regime Especial de Tributação"_s, 8, false, Qt::AlignHCenter);
    texto(iss, 299, 179, 176, 23, regime, 8, false, Qt::AlignHCenter);
    // The provider's general configuration decides whether this line appears. Under the national
    // standard the text comes from OptanteSN, a field separate from the OptanteSimplesNacional
    // that the other providers use.
    if (cfg.ImprimirOptanteSN) {
        texto(iss, 300, 206, 125, 14, u"Opção Simples Nacional"_s, 8);
        texto(iss, 427, 206, 49, 14,
              nacional ? OptanteSNToDesc(n.OptanteSN) : fpProvedor.SimNaoDescricao(n.OptanteSimplesNacional), 8, false,
              Qt::AlignRight);
    }
    if (!nacional) {
        texto(iss, 300, 222, 125, 14, u"Incentivador Cultural"_s, 8);
        texto(iss, 427, 222, 49, 14, fpProvedor.SimNaoDescricao(n.IncentivadorCultural), 8, false, Qt::AlignRight);
    }
    texto(iss, 490, 83, 258, 20, u"Cálculo do ISSQN devido no Município"_s, 8, true, Qt::AlignHCenter);
    // Holds finished texts rather than amounts, unlike the list on the left, because the rate has
    // its own formatting and the last row is a description of the withholding.
    const struct
    {
        double y;
        const char16_t *rotulo;
        QString valor;
    } issqn[] = {{106, u"Valor dos Serviços", valor(v.ValorServicos)},
                 {122, u"(-) Deduções permitidas em Lei", valor(v.ValorDeducoes)},
                 {138, u"(-) Desconto Incondicionado", valor(v.DescontoIncondicionado)},
                 {154, u"(=) Base de Cálculo", valor(v.BaseCalculo)},
                 {170, u"(x) Alíquota (%)", d.FormatarAliquota(v.Aliquota)},
                 {186, u"ISS a reter:", fpProvedor.SituacaoTributariaDescricao(v.IssRetido)}};
    for (const auto &l : issqn) {
        texto(iss, 490, l.y, 158, 14, QString::fromUtf16(l.rotulo), 8);
        texto(iss, 650, l.y, 97, 14, l.valor, 8, false, Qt::AlignRight);
    }
    texto(iss, 491, 214, 158, 14, u"(=) Valor ISS"_s, 8, true);
    texto(iss, 651, 214, 97, 14, valor(v.ValorIss), 8, true, Qt::AlignRight);
    // The tourism tax is named only when it is greater than zero. It is shown beside the total and
    // not added to it: both forms print ValorTotalNotaFiscal unchanged.
    const QString total = v.ValorTaxaTurismo > vx::dfe::Decimal()
                              ? u"VALOR TOTAL DA NOTA + (Taxa Turismo "_s + valor(v.ValorTaxaTurismo) + u") = R$ "_s
                                    + valor(v.ValorTotalNotaFiscal)
                              : u"VALOR TOTAL DA NOTA = R$ "_s + valor(v.ValorTotalNotaFiscal);
    texto(iss, 200, 243, 350, 13, total, 8, true, Qt::AlignHCenter);

    // Other information, with the QR code of the note's address.
    Band &oi = r.addBand(BandKind::Summary, u"rbOutrasInformacoes"_s, 40);
    oi.setHeightMode(HeightMode::Grow);
    moldura(oi);
    texto(oi, 299, 2, 152, 15, u"OUTRAS INFORMAÇÕES"_s, 10, true, Qt::AlignHCenter);
    const bool comQr = !n.Link.isEmpty();
    // The text starts at 5, so 643 brings it exactly to 648, where the QR code begins; without a
    // code it may use 743. The same width goes to the splitter, the memo and the continuation
    // bands, which therefore stay narrow as well when there is a code.
    const double larguraObs = comQr ? 643 : 743;
    const QList<QStringList> observacoes = trechosDoTexto(OutrasInformacoes(), vx::report::Arial(8), larguraObs);
    memo(oi, 5, 21, larguraObs, 14, observacoes.first().join(u'\n'), vx::report::Arial(8))
        .setName(u"rlmDadosAdicionais"_s);
    if (comQr) {
        // The band was created 40 high, but the code ends at 3 + 90 = 93, so the height is raised
        // to hold it even when the text is short.
        oi.setHeight(98);
        oi.addQrCode(QRectF(648, 3, 90, 90), n.Link).setQuietZone(1).setName(u"imgQRCode"_s);
    }
    // The pieces after the first follow in Summary bands, the kind of the band they continue, and
    // are added before the footer and the receipt.
    continuacaoDoTexto(r, u"rbOutrasInformacoes"_s, observacoes, 5, larguraObs, vx::report::Arial(8), kLargura,
                       BandKind::Summary);

    Band &rod = r.addBand(BandKind::Summary, u"RLBand1"_s, 18);
    // Without a user name the printing time is left out as well. The time comes from the clock in
    // the settings.
    if (!d.Usuario.isEmpty())
        texto(rod, 2, 3, 300, 10,
              u"DATA / HORA DA IMPRESSÃO: "_s + d.Relogio().now().toString(u"dd/MM/yyyy HH:mm:ss"_s) + u" - "_s
                  + d.Usuario,
              6);
    if (!d.Sistema.isEmpty())
        texto(rod, 356, 2, 392, 11, u"Desenvolvido por %1"_s.arg(d.Sistema), 6, false, Qt::AlignRight);

    // The optional receipt repeats the provider, issue date, taker, net value and number gathered
    // for the note. Its box begins six units below the band's top, and the rule at 603 separates
    // the signature part from the number.
    if (d.ImprimeCanhoto) {
        Band &ca = r.addBand(BandKind::Summary, u"rlbCanhoto"_s, 73);
        ca.addBox(QRectF(1, 6, 751, 64)).setBorderMm(0.2);
        linha(ca, 603, 6, 603, 70);
        linha(ca, 345, 64, 593, 64);
        texto(ca, 5, 7, 80, 14, u"Recebi(emos) de"_s, 8);
        texto(ca, 88, 7, 505, 15, nomePrest, 8, true);
        texto(ca, 6, 19, 590, 14, u"os serviços constantes da Nota Fiscal Eletronica de Serviço  (NFSe) ao lado."_s, 8);
        // The issue date is shortened to a two-digit year here, and an invalid date leaves nothing
        // between "Emissão:" and "-Tomador:".
        texto(ca, 6, 32, 591, 15,
              u"Emissão:"_s + (n.DataEmissao.isValid() ? n.DataEmissao.toString(u"dd/MM/yy"_s) : QString())
                  + u"-Tomador:"_s + t.RazaoSocial + u"-Total:"_s + valor(v.ValorLiquidoNfse),
              8, true);
        texto(ca, 12, 53, 40, 10, u"DATA"_s, 6);
        texto(ca, 54, 53, 140, 10, u"_______ / _______ / __________"_s, 7);
        texto(ca, 202, 53, 200, 10, u"Identificação e Assinatura do Recebedor"_s, 6);
        texto(ca, 633, 15, 90, 15, u"Número da Nota"_s, 10, true, Qt::AlignHCenter);
        texto(ca, 607, 42, 140, 18, numero, 10, true, Qt::AlignHCenter);
    }
}

} // namespace vx::nfse
