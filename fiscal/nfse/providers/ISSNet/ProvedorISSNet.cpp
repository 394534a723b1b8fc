#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/core/MembrosABRASF.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace {

TVIVoXmlNode *filho(TVIVoXmlNode *pai, const QString &nome) { return pai ? pai->Childrens().FindAnyNs(nome) : nullptr; }

void renomear(TVIVoXmlNode *n, const QString &prefixo, const QString &nome)
{
    if (n)
        n->setName(prefixo + nome);
}

} // namespace

void TVIVoNFSeProviderISSNet::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderISSNet>(u"TVIVoNFSeProviderISSNet"_s);
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderISSNet::CriarEscritor(TNFSe &nfse)
{
    return EscritorDoMembro<TNFSeW_ISSNet>(nfse);
}

QString TVIVoNFSeProviderISSNet::NameSpacesDoCancelamento()
{
    return u" xmlns:ts=\""_s + kPastaISSNet + u"tipos_simples.xsd\" xmlns:tc=\""_s + kPastaISSNet +
           u"tipos_complexos.xsd\" xmlns:p1=\""_s + kPastaISSNet + u"servico_cancelar_nfse_envio.xsd\""_s;
}

QString TVIVoNFSeProviderISSNet::EnvolverCnpj(const QString &mensagem)
{
    // The element itself, so a provider without municipal registration is
    // named the same way.
    static const QRegularExpression cnpj(u"<tc:Cnpj>[^<]*</tc:Cnpj>"_s);
    const QRegularExpressionMatch m = cnpj.match(mensagem);
    if (!m.hasMatch())
        return mensagem;
    QString r = mensagem;
    r.replace(m.capturedStart(), m.capturedLength(), u"<tc:CpfCnpj>"_s + m.captured(0) + u"</tc:CpfCnpj>"_s);
    return r;
}

void TVIVoNFSeProviderISSNet::PrepararEmitir(TNFSeEmiteResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararEmitir(r);
    r.ArquivoEnvio = EnvolverCnpj(r.ArquivoEnvio);
}

void TVIVoNFSeProviderISSNet::PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaSituacao(r);
    r.ArquivoEnvio = EnvolverCnpj(r.ArquivoEnvio);
}

void TVIVoNFSeProviderISSNet::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaLoteRps(r);
    r.ArquivoEnvio = EnvolverCnpj(r.ArquivoEnvio);
}

void TVIVoNFSeProviderISSNet::PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSeporRps(r);
    r.ArquivoEnvio = EnvolverCnpj(r.ArquivoEnvio);
}

void TVIVoNFSeProviderISSNet::PrepararConsultaNFSe(TNFSeConsultaNFSeResponse &r)
{
    TVIVoNFSeProviderABRASFv1::PrepararConsultaNFSe(r);
    r.ArquivoEnvio = EnvolverCnpj(r.ArquivoEnvio);
}

void TVIVoNFSeProviderISSNet::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    // The layout's request and checks; what ISSNet signs is its "Pedido",
    // declaring the three namespaces itself.
    TVIVoNFSeProviderABRASFv1::PrepararCancelaNFSe(r);
    if (!r.Erros.isEmpty() || r.ArquivoEnvio.isEmpty())
        return;
    const qsizetype inicio = r.ArquivoEnvio.indexOf(u"<Pedido>"_s), fim = r.ArquivoEnvio.lastIndexOf(u"</Pedido>"_s);
    if (inicio < 0 || fim < inicio) {
        r.Erro(u"X999"_s, u"Pedido de cancelamento fora da forma esperada pelo sistema ISSNet."_s);
        return;
    }
    const qsizetype de = inicio + 8;
    r.ArquivoEnvio = u"<Pedido"_s + NameSpacesDoCancelamento() + u'>' + r.ArquivoEnvio.mid(de, fim - de) + u"</Pedido>"_s;
}

void TVIVoNFSeProviderISSNet::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    TVIVoNFSeProviderABRASFv1::ValidarSchema(r, mensagem);
    if (!r.Erros.isEmpty() || r.ArquivoEnvio.isEmpty())
        return;
    if (mensagem == u"CancelarNFSe"_s) {
        QString pedido = r.ArquivoEnvio;
        const qsizetype i = pedido.indexOf(NameSpacesDoCancelamento());
        if (i >= 0)
            pedido.remove(i, NameSpacesDoCancelamento().size());
        r.ArquivoEnvio = u"<p1:CancelarNfseEnvio"_s + NameSpacesDoCancelamento() + u'>' + pedido +
                         u"</p1:CancelarNfseEnvio>"_s;
    }
    if (!r.ArquivoEnvio.startsWith(u"<?xml"_s))
        r.ArquivoEnvio = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + r.ArquivoEnvio;
}

// ---------------------------------------------------------------- writer

std::unique_ptr<TVIVoXmlNode> TNFSeW_ISSNet::GerarCNPJ(const QString &cnpj)
{
    const QString digitos = TextFold::digitsOnly(cnpj);
    auto grupo = CriarElemento(u"CpfCnpj"_s);
    if (digitos.size() > 11)
        grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#34"_s, u"Cnpj"_s, 14, 14, 1, digitos, u"CNPJ(MF)"_s));
    else
        grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#34"_s, u"Cpf"_s, 11, 11, 1, digitos, u"CPF"_s));
    return grupo;
}

bool TNFSeW_ISSNet::GerarXml()
{
    TNFSeW_ABRASFv1::GerarXml();
    TVIVoXmlNode *inf = filho(Document().Root(), u"InfRps"_s);
    const QString p = PrefixoPadrao.isEmpty() ? QString() : PrefixoPadrao + u':';
    TVIVoXmlNode *servico = filho(inf, u"Servico"_s);
    renomear(filho(servico, u"CodigoMunicipio"_s), p, u"MunicipioPrestacaoServico"_s);
    TVIVoXmlNode *endereco = filho(filho(inf, u"Tomador"_s), u"Endereco"_s);
    renomear(filho(endereco, u"CodigoMunicipio"_s), p, u"Cidade"_s);
    renomear(filho(endereco, u"Uf"_s), p, u"Estado"_s);
    return true;
}

} // namespace vx::nfse
