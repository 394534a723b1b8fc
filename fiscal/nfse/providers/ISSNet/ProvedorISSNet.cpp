#include "fiscal/nfse/providers/ISSNet/ProvedorISSNet.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/MembrosABRASF.h"

#include <QRegularExpression>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace {

QString esc(const QString &t) { return t.toHtmlEscaped(); }

TVIVoXmlNode *filho(TVIVoXmlNode *pai, const QString &nome) { return pai ? pai->Childrens().FindAnyNs(nome) : nullptr; }

void renomear(TVIVoXmlNode *n, const QString &prefixo, const QString &nome)
{
    if (n)
        n->setName(prefixo + nome);
}

} // namespace

void TVIVoNFSeProviderISSNet::Registrar()
{
    FabricaDeProvedores::Registrar(u"TVIVoNFSeProviderISSNet"_s,
                                   [](TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &s, const vx::IniFile &d) {
                                       return std::make_unique<TVIVoNFSeProviderISSNet>(*c.Geral().Linha(), c, s, d);
                                   });
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeProviderISSNet::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeW_ISSNet>(*this, nfse);
    ConfigurarEscritor(*w);
    if (Membro())
        w->AplicarDeltas(Membro()->Escritor);
    return w;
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
    const TInfCancelamento &c = r.InfCancelamento;
    if (c.NumeroNFSe.trimmed().isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFSe não informado."_s);
        return;
    }
    if (c.CodCancelamento.trimmed().isEmpty()) {
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
        return;
    }
    QString motivo;
    if (ConfigGeral().CancPreencherMotivo) {
        if (c.MotCancelamento.trimmed().isEmpty()) {
            r.Erro(u"X110"_s, u"Motivo do Cancelamento não informado."_s);
            return;
        }
        motivo = u"<tc:MotivoCancelamento>"_s + esc(c.MotCancelamento.trimmed()) + u"</tc:MotivoCancelamento>"_s;
    }
    QString identificacao;
    if (!Identificacao(r, identificacao, QString()))
        return;
    const QString municipio = ConfigGeral().CodIBGE.isEmpty() ? QString::number(Configuracoes().Geral().CodigoMunicipio())
                                                              : ConfigGeral().CodIBGE;
    r.ArquivoEnvio = u"<Pedido"_s + NameSpacesDoCancelamento() + u"><tc:InfPedidoCancelamento><tc:IdentificacaoNfse><tc:Numero>"_s +
                     esc(c.NumeroNFSe.trimmed()) + u"</tc:Numero>"_s + identificacao + u"<tc:CodigoMunicipio>"_s +
                     esc(municipio) + u"</tc:CodigoMunicipio></tc:IdentificacaoNfse><tc:CodigoCancelamento>"_s +
                     esc(c.CodCancelamento.trimmed()) + u"</tc:CodigoCancelamento>"_s + motivo +
                     u"</tc:InfPedidoCancelamento></Pedido>"_s;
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
