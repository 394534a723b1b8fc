#include "fiscal/nfse/layouts/abrasf2/ProvedorABRASFv2.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"
#include "fiscal/nfse/layouts/abrasf2/LeitorABRASFv2.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {
const QString kNsABRASFv2 = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
}

TVIVoNFSeProviderABRASFv2::TVIVoNFSeProviderABRASFv2(const LinhaDoProvedor &linha, TConfiguracoesNFSe &configuracoes,
                                                     vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderProprio(linha, configuracoes, ssl, definicao)
{
    ConfigGeral().Layout = TLayout::loABRASF;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderABRASFv2::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_ABRASFv2>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderABRASFv2::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ABRASFv2>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TVIVoNFSeProviderABRASFv2::AssinarRps(const QString &xml) const
{
    return AssinarXml(xml, u"Rps"_s, u"InfDeclaracaoPrestacaoServico"_s);
}

QString TVIVoNFSeProviderABRASFv2::identificacaoDoLote(QString &alerta) const
{
    TConfiguracoesNFSe &c = const_cast<TVIVoNFSeProviderABRASFv2 *>(this)->Configuracoes();
    const TEmitenteConfNFSe &e = c.Geral().Emitente;
    const QString ident = u"<CpfCnpj>"_s + GetCpfCnpj(e.CNPJ, {}, &alerta) + u"</CpfCnpj>"_s + GetInscMunic(e.InscMun, {});
    return ConfigMsgDados.GerarPrestadorLoteRps ? u"<Prestador>"_s + ident + u"</Prestador>"_s : ident;
}

QString TVIVoNFSeProviderABRASFv2::lote(const QString &raiz, const TNFSeParamsResponse &p, const QString &numeroLote,
                                        int quantidade, const QString &identificacao) const
{
    const QString &pr = p.Prefixo;
    return u"<"_s + pr + raiz + p.NameSpace + u"><"_s + pr + u"LoteRps"_s + p.NameSpace2 + p.IdAttr + p.Versao + u"><"_s
           + pr + u"NumeroLote>"_s + vx::TextFold::digitsOnly(numeroLote) + u"</"_s + pr + u"NumeroLote>"_s
           + identificacao + u"<"_s + pr + u"QuantidadeRps>"_s + QString::number(quantidade) + u"</"_s + pr
           + u"QuantidadeRps><"_s + pr + u"ListaRps>"_s + p.Xml + u"</"_s + pr + u"ListaRps></"_s + pr
           + u"LoteRps></"_s + pr + raiz + u'>';
}

QString TVIVoNFSeProviderABRASFv2::GerarLoteRps(const QString &numeroLote, const QStringList &rps) const
{
    QString alerta;
    const QString identificacao = identificacaoDoLote(alerta);
    if (!alerta.isEmpty())
        throw EVIVoNFSeException(alerta);
    TNFSeParamsResponse p;
    p.NameSpace = u" xmlns=\""_s + kNsABRASFv2 + u'"';
    p.IdAttr = GetIdLote(vx::dfe::EscaparSinaisXml(numeroLote));
    p.Versao = u" versao=\""_s + ConfigWebServices.VersaoDados + u'"';
    for (const QString &r : rps)
        p.Xml += RemoverDeclaracaoXml(r);
    return lote(u"EnviarLoteRpsEnvio"_s, p, numeroLote, int(rps.size()), identificacao);
}

void TVIVoNFSeProviderABRASFv2::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    const bool emLote = r.ModoEnvio == TmodoEnvio::meLoteAssincrono || r.ModoEnvio == TmodoEnvio::meLoteSincrono
                        || r.ModoEnvio == TmodoEnvio::meTeste;
    QString raiz = params.TagEnvio;
    if (raiz.isEmpty())
        raiz = !emLote ? u"GerarNfseEnvio"_s
               : r.ModoEnvio == TmodoEnvio::meLoteSincrono ? u"EnviarLoteRpsSincronoEnvio"_s
                                                           : u"EnviarLoteRpsEnvio"_s;
    if (!emLote) {
        r.ArquivoEnvio = u"<"_s + params.Prefixo + raiz + params.NameSpace + u'>' + params.Xml + u"</"_s
                         + params.Prefixo + raiz + u'>';
        return;
    }
    QString alerta;
    const QString identificacao = identificacaoDoLote(alerta);
    if (!alerta.isEmpty()) {
        // Sent as it is, the city would take the batch for another provider's.
        r.Erro(u"X113"_s, alerta);
        return;
    }
    TNFSeParamsResponse p = params;
    // The batch's version attribute is required by every 2.0x schema.
    if (p.Versao.isEmpty())
        p.Versao = u" versao=\""_s + ConfigWebServices.VersaoDados + u'"';
    r.ArquivoEnvio = lote(raiz, p, r.NumeroLote, NotasOuFalha().Count(), identificacao);
}

void TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"201"_s, u"Lista de Mensagens Retorno vazia ou não informada."_s);
        return;
    }
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = doc.Root();
    if (!raiz)
        return;
    std::vector<const TVIVoXmlNode *> notas;
    std::vector<const TVIVoXmlNode *> pilha{raiz};
    while (!pilha.empty()) {
        const TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        const QString nome = n->LocalName();
        auto texto = [&](const QString &filho) {
            const TVIVoXmlNode *t = n->Childrens().FindAnyNs(filho);
            return t ? t->Content().trimmed() : QString();
        };
        if (nome == u"MensagemRetorno"_s) {
            const QString codigo = texto(u"Codigo"_s), mensagem = texto(u"Mensagem"_s), correcao = texto(u"Correcao"_s);
            const bool alerta = codigo == u"L000"_s || n->Parent()->LocalName() == u"ListaMensagemAlertaRetorno"_s;
            if (alerta)
                r.Alertas.append({codigo, mensagem, correcao});
            else if (!mensagem.isEmpty())
                r.Erros.append({codigo, mensagem, correcao});
            continue;
        }
        if (nome == u"CompNfse"_s) {
            notas.push_back(n);
            continue;
        }
        if (nome == u"Protocolo"_s && n->Childrens().Count() <= 1)
            r.Protocolo = n->Content().trimmed();
        else if (nome == u"NumeroLote"_s && n->Childrens().Count() <= 1)
            r.NumeroLote = n->Content().trimmed();
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            pilha.push_back(n->Childrens().Items(i));
    }
    TNotasFiscais *lista = NotasFiscais();
    for (const TVIVoXmlNode *comp : notas) {
        const QString xml = comp->OuterXml();
        TNFSe lida;
        TtpXML tipo = TtpXML::txmlNFSe;
        QString tratado;
        LerXML(xml, lida, tipo, tratado);
        TNotaFiscal *nota = nullptr;
        if (lista) {
            nota = lida.IdentificacaoRps.Numero.isEmpty() ? nullptr : lista->FindByRps(lida.IdentificacaoRps.Numero);
            if (!nota && !lida.Numero.isEmpty())
                nota = lista->FindByNFSe(lida.Numero);
        }
        SalvarXmlNfse(CarregarXmlNfse(nota, xml));
    }
}

} // namespace vx::nfse
