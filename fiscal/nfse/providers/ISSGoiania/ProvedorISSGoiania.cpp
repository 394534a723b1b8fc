#include "fiscal/nfse/providers/ISSGoiania/ProvedorISSGoiania.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

TVIVoNFSeProviderISSGoiania200::TVIVoNFSeProviderISSGoiania200(TConfiguracoesNFSe &configuracoes,
                                                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
}

void TVIVoNFSeProviderISSGoiania200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSGoiania200>(u"TVIVoNFSeProviderISSGoiania200"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderISSGoiania200::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_ISSGoiania200>(*this, nfse);
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeProviderISSGoiania200::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeR_ISSGoiania200>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

QString TVIVoNFSeProviderISSGoiania200::AssinaturaDentroDoRps(const QString &xml)
{
    const qsizetype inicio = xml.indexOf(u"<Signature"_s);
    const QString fimAssinatura = u"</Signature>"_s;
    const qsizetype fim = inicio < 0 ? -1 : xml.indexOf(fimAssinatura, inicio);
    if (fim < 0)
        return xml;
    const QString assinatura = xml.mid(inicio, fim + fimAssinatura.size() - inicio);
    QString semAssinatura = QString(xml).remove(assinatura);
    const QString fimDeclaracao = u"</InfDeclaracaoPrestacaoServico>"_s;
    const qsizetype corte = semAssinatura.indexOf(fimDeclaracao);
    if (corte < 0)
        return xml;
    return semAssinatura.left(corte + fimDeclaracao.size()) + assinatura + u"</Rps></GerarNfseEnvio>"_s;
}

void TVIVoNFSeProviderISSGoiania200::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    if (mensagem == u"GerarNFSe"_s)
        r.ArquivoEnvio = AssinaturaDentroDoRps(r.ArquivoEnvio);
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
}

void TVIVoNFSeProviderISSGoiania200::ObterCidadeISSGoiania(const QString &codigo, QString &nome, QString &uf,
                                                           const QString &arquivo)
{
    nome.clear();
    const QString caminho = !arquivo.isEmpty() ? arquivo
                                               : QCoreApplication::applicationDirPath() + u"/CidadesISSGoiania.txt"_s;
    QFile f(caminho);
    if (codigo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    const QString procurado = codigo.mid(1);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QByteArray bytes = f.readAll();
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    for (const QString &linha : texto.split(u'\n')) {
        const QStringList campos = linha.split(u';');
        if (campos.size() < 2 || campos.at(0) != procurado)
            continue;
        nome = campos.at(1).trimmed();
        const qsizetype segundo = linha.indexOf(u';', linha.indexOf(u';') + 1);
        if (segundo >= 0)
            uf = linha.mid(segundo + 1).trimmed();
        return;
    }
}

void TVIVoNFSeProviderISSGoiania200::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno, vx::dfe::XmlParseLimits::documentoFiscal());
        const TVIVoXmlNode *lista = nullptr;
        for (const TVIVoXmlNode *n : doc.Root()->Elements())
            if (n->LocalName() == u"ListaNfse"_s)
                lista = n;
        if (r.ModoEnvio == TmodoEnvio::meLoteSincrono || r.ModoEnvio == TmodoEnvio::meUnitario) {
            if (!lista) {
                TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
                r.Erro(u"X202"_s, u"Lista de NFSe não encontrada! (ListaNfse)"_s);
                r.Sucesso = false;
                return;
            }
            int notas = 0;
            for (const TVIVoXmlNode *comp : lista->Elements()) {
                if (comp->LocalName() != u"CompNfse"_s)
                    continue;
                ++notas;
                if (!vx::dfe::FindInTreeAnyNs(comp, u"IdentificacaoRps"_s))
                    r.Erro(u"X999"_s, u"Erro de Conexão: a NFS-e %1 da resposta não traz o RPS de origem "
                                      u"(IdentificacaoRps)."_s.arg(notas));
            }
            if (notas == 0)
                r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
        }
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + QString::fromUtf8(e.what()));
    }
    const TNFSeEventoCollection erros = r.Erros;
    TVIVoNFSeProviderABRASFv2::TratarRetornoEmitir(r);
    for (const auto &e : erros) {
        bool tem = false;
        for (const auto &x : r.Erros)
            tem = tem || (x.Codigo == e.Codigo && x.Descricao == e.Descricao);
        if (!tem)
            r.Erros.append(e);
    }
    r.Sucesso = r.Sucesso && r.Erros.isEmpty();
}

void TNFSeW_ISSGoiania200::DefinirIDRps()
{
    NFSe.InfID.ID = u"rps"_s + vx::TextFold::digitsOnly(NFSe.IdentificacaoRps.Numero) + NFSe.IdentificacaoRps.Serie;
}

bool TNFSeW_ISSGoiania200::GerarXml()
{
    // The city's dialect: the issue with its time, no item code, the
    // identifier on the inner "Rps" instead of the declaration.
    FormatoEmissao = vx::dfe::TVIVoTipoCampo::tcDatHor;
    NrOcorrItemListaServico = -1;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
    return TNFSeW_ABRASFv2::GerarXml();
}

bool TNFSeR_ISSGoiania200::LerXml()
{
    const bool ok = TNFSeR_ABRASFv2::LerXml();
    for (TEndereco *e : {&NFSe.Prestador.Endereco, &NFSe.Tomador.Endereco}) {
        if (e->CodigoMunicipio.trimmed().isEmpty())
            continue;
        QString uf = e->UF;
        TVIVoNFSeProviderISSGoiania200::ObterCidadeISSGoiania(e->CodigoMunicipio.trimmed(), e->xMunicipio, uf);
        if (e->UF.trimmed().isEmpty())
            e->UF = uf;
    }
    return ok;
}

} // namespace vx::nfse
