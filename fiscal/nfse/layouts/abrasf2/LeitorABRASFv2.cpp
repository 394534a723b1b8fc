#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/GruposDaNota.h"
#include "fiscal/nfse/core/GruposPorCaminho.h"
#include "fiscal/nfse/core/NosXml.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

TNFSeR_ABRASFv2::TNFSeR_ABRASFv2(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeRClass(provedor, nfse)
{
    DivAliq100 = AliquotaEmFracaoDoEscritor(provedor);
}

const TVIVoXmlNode *TNFSeR_ABRASFv2::grupo(const TVIVoXmlNode *inf, const QString &caminho) const
{
    const TVIVoXmlNode *n = inf;
    if (caminho.isEmpty())
        return n;
    for (const QString &parte : caminho.split(u'/')) {
        const QStringList nomes = parte == u"Tomador"_s         ? TagsTomador
                                  : parte == u"Intermediario"_s ? TagsIntermediario
                                                                : QStringList{parte};
        const TVIVoXmlNode *achado = PrimeiroFilho(n, nomes);
        if (!achado)
            return nullptr;
        n = achado;
    }
    return n;
}

void TNFSeR_ABRASFv2::lerNfseCancelamento(const TVIVoXmlNode *comp)
{
    const TVIVoXmlNode *cancelamento = FilhoDe(comp, u"NfseCancelamento"_s);
    const TVIVoXmlNode *conf =
        cancelamento ? PrimeiroFilho(cancelamento, {u"Confirmacao"_s, u"ConfirmacaoCancelamento"_s}) : nullptr;
    if (!conf)
        return;
    TConfirmacaoCancelamento &c = NFSe.NfseCancelamento;
    c.ID = conf->HasAttribute(u"Id"_s) ? conf->Attribute(u"Id"_s).trimmed() : QString();
    if (const TVIVoXmlNode *pedido = FilhoDe(FilhoDe(conf, u"Pedido"_s), u"InfPedidoCancelamento"_s)) {
        const TVIVoXmlNode *id = FilhoDe(pedido, u"IdentificacaoNfse"_s);
        TIdentificacaoNfse &n = c.Pedido.IdentificacaoNfse;
        n.Numero = TextoDoFilho(id, u"Numero"_s);
        n.Cnpj = TextoDoFilho(id, u"Cnpj"_s);
        if (n.Cnpj.isEmpty())
            n.Cnpj = CnpjOuCpf(FilhoDe(id, u"CpfCnpj"_s));
        n.InscricaoMunicipal = TextoDoFilho(id, u"InscricaoMunicipal"_s);
        n.CodigoMunicipio = TextoDoFilho(id, u"CodigoMunicipio"_s);
        c.Pedido.CodigoCancelamento = TextoDoFilho(pedido, u"CodigoCancelamento"_s);
    }
    const auto dataHora = [this](const QString &t) { return DataNoFormato(t, FormatoData); };
    if (const TVIVoXmlNode *inf = FilhoDe(conf, u"InfConfirmacaoCancelamento"_s)) {
        const QString sucesso = TextoDoFilho(inf, u"Sucesso"_s).toLower();
        c.Sucesso = sucesso == u"true"_s || sucesso == u"1"_s || sucesso == u"s"_s;
        c.DataHora = dataHora(TextoDoFilho(inf, u"DataHora"_s));
    }
    if (!c.DataHora.isValid())
        c.DataHora = dataHora(TextoDoFilho(conf, u"DataHora"_s));
    // The confirmation decides the note's situation anew: dated, it is a
    // cancelled note, whatever else its declaration says.
    NFSe.SituacaoNfse = c.DataHora.isValid() || NFSe.StatusRps == TStatusRPS::srCancelado ? TStatusNFSe::snCancelado
                                                                                           : TStatusNFSe::snNormal;
}

QString TNFSeR_ABRASFv2::comQuebras(QString texto) const
{
    // The city's marker stands for a line break of the free text; a marker
    // that is itself a line break is already one.
    const QString marcador = Provider().ConfigGeral().QuebradeLinha;
    if (marcador.isEmpty() || marcador.contains(u'\r') || marcador.contains(u'\n'))
        return texto;
    return texto.replace(marcador, u"\r\n"_s);
}

namespace {

// A party's address (the provider's, under "Endereco" or the name the city
// gives it) into the note, with the city's name and state from the table of
// cities when the code names one.
void lerEndereco(const TVIVoXmlNode *no, TEndereco &e, const TNFSeRClass &leitor)
{
    if (!no)
        return;
    e.Endereco = TextoDoFilho(no, u"Endereco"_s);
    if (e.Endereco.isEmpty())
        e.Endereco = TextoDoFilho(no, u"Logradouro"_s);
    e.Numero = TextoDoFilho(no, u"Numero"_s);
    e.Complemento = TextoDoFilho(no, u"Complemento"_s);
    e.Bairro = TextoDoFilho(no, u"Bairro"_s);
    e.CodigoMunicipio = TextoDoFilho(no, u"CodigoMunicipio"_s);
    e.UF = TextoDoFilho(no, u"Uf"_s);
    e.CodigoPais = grupos::LerInteiro(TextoDoFilho(no, u"CodigoPais"_s));
    e.CEP = TextoDoFilho(no, u"Cep"_s);
    QString uf;
    e.xMunicipio = leitor.ObterNomeMunicipioUF(grupos::LerInteiro(e.CodigoMunicipio), uf);
    if (e.UF.isEmpty())
        e.UF = uf;
}

QString semEntidadeDoE(QString texto) { return texto.replace(u"&amp;"_s, u"&"_s); }

} // namespace

void TNFSeR_ABRASFv2::lerDaNfse(const TVIVoXmlNode *inf)
{
    // What the city issued wins over the declaration it was issued from.
    const QString identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty() && inf->HasAttribute(identificador))
        NFSe.infNFSe.ID = inf->Attribute(identificador).trimmed();
    if (const QString t = TextoDoFilho(inf, u"OutrasInformacoes"_s); !t.isEmpty())
        NFSe.OutrasInformacoes = comQuebras(t);
    if (const QString t = TextoDoFilho(inf, u"InformacoesComplementares"_s); !t.isEmpty())
        NFSe.InformacoesComplementares = comQuebras(t);
    if (const QString t = TextoDoFilho(inf, u"Competencia"_s); !t.isEmpty()) {
        const QDateTime d = DataNoFormato(t, FormatoData);
        NFSe.Competencia = d.isValid() ? QDateTime(d.date(), QTime(0, 0)) : QDateTime();
    }
    if (const QString t = TextoDoFilho(inf, u"IssRetido"_s); !t.isEmpty()) {
        bool ok = false;
        const auto situacao = Provider().StrToSituacaoTributaria(ok, t);
        if (ok)
            NFSe.Servico.Valores.IssRetido = situacao;
    }

    // The values the city worked out; the declaration's stand where the
    // note has none.
    TValores &v = NFSe.Servico.Valores;
    if (const TVIVoXmlNode *valores = FilhoDe(inf, u"ValoresNfse"_s)) {
        TValoresNfse &n = NFSe.ValoresNfse;
        n.BaseCalculo = grupos::LerDecimal(TextoDoFilho(valores, u"BaseCalculo"_s));
        n.Aliquota = NormatizarAliquota(grupos::LerDecimal(TextoDoFilho(valores, u"Aliquota"_s)), DivAliq100);
        n.ValorIss = grupos::LerDecimal(TextoDoFilho(valores, u"ValorIss"_s));
        n.ValorLiquidoNfse = grupos::LerDecimal(TextoDoFilho(valores, u"ValorLiquidoNfse"_s));
        const std::pair<const char16_t *, Decimal TValores::*> federais[] = {
            {u"AliquotaIr", &TValores::AliquotaIr},     {u"AliquotaInss", &TValores::AliquotaInss},
            {u"AliquotaPis", &TValores::AliquotaPis},   {u"AliquotaCofins", &TValores::AliquotaCofins},
            {u"AliquotaCsll", &TValores::AliquotaCsll}, {u"AliquotaCpp", &TValores::AliquotaCpp},
            {u"ValorIr", &TValores::ValorIr},           {u"ValorInss", &TValores::ValorInss},
            {u"ValorPis", &TValores::ValorPis},         {u"ValorCofins", &TValores::ValorCofins},
            {u"ValorCsll", &TValores::ValorCsll},       {u"ValorCpp", &TValores::ValorCpp},
        };
        for (const auto &[tag, campo] : federais)
            if (const Decimal d = grupos::LerDecimal(TextoDoFilho(valores, QString::fromUtf16(tag))); !d.isZero())
                v.*campo = d;
        if (!n.BaseCalculo.isZero())
            v.BaseCalculo = n.BaseCalculo;
        if (!n.Aliquota.isZero())
            v.Aliquota = n.Aliquota;
        // The ISS the taker retains is no ISS the provider owes: taken as
        // owed, a retained note's tax would be paid twice.
        if (!n.ValorIss.isZero()) {
            if (v.IssRetido == TnfseSituacaoTributaria::stRetencao && v.ValorIssRetido.isZero())
                v.ValorIssRetido = n.ValorIss;
            else
                v.ValorIss = n.ValorIss;
        }
        if (!n.ValorLiquidoNfse.isZero())
            v.ValorLiquidoNfse = n.ValorLiquidoNfse;
        if (v.ValorServicos.isZero())
            v.ValorServicos = n.ValorLiquidoNfse;
    }
    if (NFSe.ValoresNfse.BaseCalculo.isZero())
        NFSe.ValoresNfse.BaseCalculo = v.BaseCalculo;
    if (NFSe.ValoresNfse.ValorIss.isZero())
        NFSe.ValoresNfse.ValorIss = v.ValorIss;
    if (NFSe.ValoresNfse.ValorLiquidoNfse.isZero())
        NFSe.ValoresNfse.ValorLiquidoNfse = v.ValorLiquidoNfse;

    // The provider as the city knows it, its address and contact.
    if (const TVIVoXmlNode *prestador = PrimeiroFilho(inf, {u"PrestadorServico"_s, u"Prestador"_s})) {
        TDadosPrestador &p = NFSe.Prestador;
        const TVIVoXmlNode *id = FilhoDe(prestador, u"IdentificacaoPrestador"_s);
        if (!id)
            id = prestador;
        QString cnpj = TextoDoFilho(id, u"Cnpj"_s);
        if (cnpj.isEmpty())
            cnpj = CnpjOuCpf(FilhoDe(id, u"CpfCnpj"_s));
        if (!cnpj.isEmpty())
            p.IdentificacaoPrestador.CpfCnpj = cnpj;
        if (const QString im = TextoDoFilho(id, u"InscricaoMunicipal"_s); !im.isEmpty())
            p.IdentificacaoPrestador.InscricaoMunicipal = im;
        QString razao = TextoDoFilho(prestador, u"RazaoSocial"_s);
        if (razao.isEmpty())
            razao = TextoDoFilho(id, u"RazaoSocial"_s);
        if (!razao.isEmpty())
            p.RazaoSocial = semEntidadeDoE(razao);
        if (const QString fantasia = TextoDoFilho(prestador, u"NomeFantasia"_s); !fantasia.isEmpty())
            p.NomeFantasia = fantasia;
        lerEndereco(FilhoDe(prestador, u"Endereco"_s), p.Endereco, *this);
        if (const TVIVoXmlNode *contato = FilhoDe(prestador, u"Contato"_s)) {
            p.Contato.Telefone = TextoDoFilho(contato, u"Telefone"_s);
            p.Contato.Email = TextoDoFilho(contato, u"Email"_s);
        }
    }
    lerEndereco(FilhoDe(inf, u"EnderecoPrestadorServico"_s), NFSe.Prestador.Endereco, *this);
    if (const TVIVoXmlNode *orgao = FilhoDe(inf, u"OrgaoGerador"_s)) {
        NFSe.OrgaoGerador.CodigoMunicipio = TextoDoFilho(orgao, u"CodigoMunicipio"_s);
        NFSe.OrgaoGerador.Uf = TextoDoFilho(orgao, u"Uf"_s);
    }
    // The RPS the note came from, named in "InfNfse" itself by the cities
    // that return the note without its declaration.
    if (NFSe.IdentificacaoRps.Numero.isEmpty())
        if (const TVIVoXmlNode *rps = FilhoDe(inf, u"IdentificacaoRps"_s)) {
            NFSe.IdentificacaoRps.Numero = TextoDoFilho(rps, u"Numero"_s);
            NFSe.IdentificacaoRps.Serie = TextoDoFilho(rps, u"Serie"_s);
            bool ok = false;
            const auto tipo = Provider().StrToTipoRPS(ok, TextoDoFilho(rps, u"Tipo"_s));
            if (ok)
                NFSe.IdentificacaoRps.Tipo = tipo;
        }
    NFSe.ChaveAcesso = TextoDoFilho(inf, u"ChaveAcesso"_s);
    if (NFSe.ChaveAcesso.isEmpty())
        NFSe.ChaveAcesso = NFSe.infNFSe.ID;
    if (NFSe.IdentificacaoRps.Numero.isEmpty())
        NFSe.IdentificacaoRps.Numero = TextoDoFilho(inf, u"NumeroRps"_s);
}

void TNFSeR_ABRASFv2::lerSituacaoDaNfse(const TVIVoXmlNode *infNfse, const TVIVoXmlNode *raiz)
{
    // The cancellation and the substitution sit beside "Nfse" in the
    // "CompNfse" that holds it (the root, when the text is the "Nfse").
    const TVIVoXmlNode *nfse = infNfse->Parent();
    const TVIVoXmlNode *comp = nfse && nfse->Parent() ? nfse->Parent() : raiz;
    if (NFSe.StatusRps == TStatusRPS::srCancelado)
        NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
    lerNfseCancelamento(comp);
    LerNfseSubstituicao(comp);
    // A note without its own link element takes the one its other
    // information gives, else the city's link template.
    LerCampoLink();
}

void TNFSeR_ABRASFv2::derivarValores(bool daLista, bool liquidoPorValor)
{
    TValores &v = NFSe.Servico.Valores;
    // The ISS the taker retains; the ISS the declaration names stays what
    // it said (a city's reader compares both).
    if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) {
        if (v.ValorIssRetido.isZero())
            v.ValorIssRetido = v.ValorIss;
    } else {
        v.ValorIssRetido = Decimal();
    }
    v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll + v.ValorCpp;
    // A net value the city gave that is smaller than what the values give
    // stands (it knows of a deduction the note does not carry); none, or a
    // larger one, is replaced. A value of the services that only stands in
    // for the city's net value (the declaration gave none) gives no net
    // value of its own: the retentions would come off the net twice.
    const Decimal liquido = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                            v.DescontoIncondicionado - v.DescontoCondicionado;
    if (v.ValorLiquidoNfse.isZero() || (!liquidoPorValor && v.ValorLiquidoNfse > liquido))
        v.ValorLiquidoNfse = liquido;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    if (daLista)
        return;
    v.ValorTotalNotaFiscal += v.ValorTaxaTurismo;
    NFSe.TipoRecolhimento = Provider().SituacaoTributariaDescricao(v.IssRetido);
}

bool TNFSeR_ABRASFv2::lerListaServicos(const TVIVoXmlNode *declaracao)
{
    const TVIVoXmlNode *lista = FilhoDe(declaracao, u"ListaServicos"_s);
    bool algum = false;
    for (int i = 0; lista && i < lista->Childrens().Count(); ++i) {
        const TVIVoXmlNode *servico = lista->Childrens().Items(i);
        if (servico->NodeType() != vx::dfe::TVIVoXmlNodeType::ntElement || servico->LocalName() != u"Servico"_s)
            continue;
        algum = true;
        TItemServicoCollectionItem &item = NFSe.Servico.ItemServico.New();
        item.Quantidade = Decimal::fromInt(1);
        if (const TVIVoXmlNode *valores = FilhoDe(servico, u"Valores"_s)) {
            item.ValorUnitario = grupos::LerDecimal(TextoDoFilho(valores, u"ValorServicos"_s));
            item.ValorDeducoes = grupos::LerDecimal(TextoDoFilho(valores, u"ValorDeducoes"_s));
            item.ValorISS = grupos::LerDecimal(TextoDoFilho(valores, u"ValorIss"_s));
            item.Aliquota = NormatizarAliquota(grupos::LerDecimal(TextoDoFilho(valores, u"Aliquota"_s)), DivAliq100);
            item.BaseCalculo = grupos::LerDecimal(TextoDoFilho(valores, u"BaseCalculo"_s));
            item.ValorTotal = item.Quantidade * item.ValorUnitario;
        }
        item.ItemListaServico = NormatizarItemListaServico(TextoDoFilho(servico, u"ItemListaServico"_s));
        item.xItemListaServico = ObterDescricaoServico(item.ItemListaServico);
        item.CodigoCnae = TextoDoFilho(servico, u"CodigoCnae"_s);
        item.Descricao = comQuebras(TextoDoFilho(servico, u"Discriminacao"_s));
        // The note's service goes with the codes of the last service.
        TDadosServico &s = NFSe.Servico;
        s.CodigoTributacaoMunicipio = TextoDoFilho(servico, u"CodigoTributacaoMunicipio"_s);
        s.CodigoServicoNacional = TextoDoFilho(servico, u"CodigoServicoNacional"_s);
        s.CodigoNBS = TextoDoFilho(servico, u"CodigoNbs"_s);
        s.CodigoMunicipio = TextoDoFilho(servico, u"CodigoMunicipio"_s);
        s.CodigoPais = grupos::LerInteiro(TextoDoFilho(servico, u"CodigoPais"_s));
        bool ok = false;
        s.ExigibilidadeISS = Provider().StrToExigibilidadeISS(ok, TextoDoFilho(servico, u"ExigibilidadeISS"_s));
        s.MunicipioIncidencia = grupos::LerInteiro(TextoDoFilho(servico, u"MunicipioIncidencia"_s));
        s.NumeroProcesso = TextoDoFilho(servico, u"NumeroProcesso"_s);
        s.InfAdicional = TextoDoFilho(servico, u"InfAdicional"_s);
        s.Valores.IssRetido = Provider().StrToSituacaoTributaria(ok, TextoDoFilho(servico, u"IssRetido"_s));
    }
    return algum;
}

bool TNFSeR_ABRASFv2::LerXml()
{
    Document().Clear();
    Document().LoadFromXml(NormatizarXml(Arquivo), vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = Document().Root();
    tpXML = TtpXML::txmlRPS;
    const TVIVoXmlNode *nfse = vx::dfe::FindInTreeAnyNs(raiz, u"InfNfse"_s);
    if (nfse) {
        tpXML = TtpXML::txmlNFSe;
        NFSe.Numero = TextoDoFilho(nfse, u"Numero"_s);
        NFSe.CodigoVerificacao = TextoDoFilho(nfse, u"CodigoVerificacao"_s);
        const QString emissao = TextoDoFilho(nfse, u"DataEmissao"_s);
        if (!emissao.isEmpty())
            NFSe.DataEmissao = DataNoFormato(emissao, FormatoData);
        // What the city tells of the note it issued: the note it replaces,
        // its credit, its municipal tax's description and where to see it.
        NFSe.NfseSubstituida = TextoDoFilho(nfse, u"NfseSubstituida"_s);
        NFSe.ValorCredito = grupos::LerDecimal(TextoDoFilho(nfse, u"ValorCredito"_s));
        NFSe.DescricaoCodigoTributacaoMunicipio = TextoDoFilho(nfse, u"DescricaoCodigoTributacaoMunicípio"_s);
        NFSe.Link = TextoDoFilho(nfse, u"UrlNfse"_s);
        if (NFSe.Link.isEmpty())
            NFSe.Link = TextoDoFilho(nfse, u"LinkNota"_s);
        NFSe.Link.replace(u"&amp;"_s, u"&"_s);
    }
    // An NFS-e some cities return without the declaration it came from
    // still gives its number and code, and whether it was cancelled or
    // replaced.
    const TVIVoXmlNode *inf = vx::dfe::FindInTreeAnyNs(raiz, u"InfDeclaracaoPrestacaoServico"_s);
    if (!inf) {
        if (nfse) {
            lerDaNfse(nfse);
            lerSituacaoDaNfse(nfse, raiz);
            if (FilhoDe(nfse, u"Servico"_s))
                derivarValores(false, false);
        }
        return nfse != nullptr;
    }
    if (inf->HasAttribute(u"Id"_s))
        NFSe.InfID.ID = inf->Attribute(u"Id"_s);

    // The services of a list come first; a service of the declaration's
    // own, read after them, wins where it says something.
    const bool daLista = lerListaServicos(inf);
    TContextoABRASFv2 ctx{NFSe, Provider()};
    ctx.DivAliq100 = DivAliq100;
    ctx.FormatoData = FormatoData;
    for (const TCampoABRASFv2 &c : Campos()) {
        const TVIVoXmlNode *pai = grupo(inf, c.grupo);
        if (!pai)
            continue;
        const TVIVoXmlNode *no = pai->Childrens().FindAnyNs(c.tag);
        if (!no)
            continue;
        if (c.forma == TCampoABRASFv2::Forma::CpfCnpj) {
            c.ler(ctx, CnpjOuCpf(no));
            continue;
        }
        c.ler(ctx, no->Content());
    }
    // A taker abroad: its country and street in one group of their own.
    if (const TVIVoXmlNode *tomador = grupo(inf, u"Tomador"_s))
        if (const TVIVoXmlNode *exterior = tomador->Childrens().FindAnyNs(u"EnderecoExterior"_s)) {
            TEndereco &e = NFSe.Tomador.Endereco;
            const QString endereco = TextoDoFilho(exterior, u"EnderecoCompletoExterior"_s);
            if (!endereco.isEmpty())
                e.Endereco = endereco;
            e.CodigoPais = grupos::LerInteiro(TextoDoFilho(exterior, u"CodigoPais"_s));
            if (e.CodigoPais > 0 && e.CodigoPais != 1058)
                e.UF = u"EX"_s;
        }
    if (tpXML == TtpXML::txmlRPS && !NFSe.DataEmissao.isValid())
        NFSe.DataEmissao = NFSe.DataEmissaoRps;
    // A cancelled RPS is a cancelled note, also read as an RPS.
    if (NFSe.StatusRps == TStatusRPS::srCancelado)
        NFSe.SituacaoNfse = TStatusNFSe::snCancelado;
    // A declaration without its service item names it by the digits of its
    // municipal tax code.
    if (NFSe.Servico.ItemListaServico.isEmpty())
        NFSe.Servico.ItemListaServico = vx::TextFold::digitsOnly(NFSe.Servico.CodigoTributacaoMunicipio);
    // The free texts come back with their line breaks where the city's
    // marker stands ("<br>" written as text is one too).
    const QString marcador = Provider().ConfigGeral().QuebradeLinha;
    const auto comBr = [&](QString texto) {
        if (!marcador.isEmpty())
            texto.replace(u"&lt;br&gt;"_s, marcador).replace(u"<br>"_s, marcador);
        return comQuebras(texto);
    };
    NFSe.Servico.Discriminacao = comQuebras(NFSe.Servico.Discriminacao);
    NFSe.OutrasInformacoes = comBr(NFSe.OutrasInformacoes);
    NFSe.InformacoesComplementares = comBr(NFSe.InformacoesComplementares);
    const bool semValorDosServicos = NFSe.Servico.Valores.ValorServicos.isZero();
    if (nfse) {
        lerDaNfse(nfse);
        lerSituacaoDaNfse(nfse, raiz);
    }
    if (FilhoDe(inf, u"Servico"_s) || (nfse && FilhoDe(nfse, u"Servico"_s)))
        derivarValores(false, nfse && semValorDosServicos && !NFSe.ValoresNfse.ValorLiquidoNfse.isZero());
    else if (daLista)
        derivarValores(true, false);
    LerDiscriminacaoComItens(NFSe.Servico.Discriminacao);
    return true;
}

} // namespace vx::nfse
