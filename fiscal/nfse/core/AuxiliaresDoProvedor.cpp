// The provider's message helpers, document files and the bridge of the
// document list to the system's writer and reader.
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {
QString digitos(const QString &t)
{
    QString d;
    for (const QChar c : t)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}
} // namespace

// ---------------------------------------------------------------- bridge

bool TVIVoNFSeXProvider::GerarXml(const TNFSe &nfse, QString &xml, QString &alertas)
{
    QStringList lista;
    const bool ok = EscreverRps(nfse, xml, lista);
    alertas = lista.join(u"\r\n"_s);
    return ok;
}

bool TVIVoNFSeXProvider::LerXML(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado)
{
    xmlTratado = xml;
    const bool ok = LerDocumento(xml, nfse, tipo, xmlTratado);
    if (nfse.Tomador.RazaoSocial.isEmpty())
        nfse.Tomador.RazaoSocial = u"Tomador Não Identificado"_s;
    return ok;
}

QString TVIVoNFSeXProvider::GerarIni(const TNFSe &nfse) { return EscreverIni(nfse); }
bool TVIVoNFSeXProvider::LerIni(const QString &ini, TNFSe &nfse) { return LerDocumentoIni(ini, nfse); }

bool TVIVoNFSeXProvider::EscreverRps(const TNFSe &, QString &, QStringList &)
{
    throw EVIVoNFSeException(u"O provedor %1 não tem escritor de RPS para o seu leiaute."_s.arg(m_linha.Classe));
}
bool TVIVoNFSeXProvider::LerDocumento(const QString &, TNFSe &, TtpXML &, QString &)
{
    throw EVIVoNFSeException(u"O provedor %1 não tem leitor de NFS-e para o seu leiaute."_s.arg(m_linha.Classe));
}
QString TVIVoNFSeXProvider::EscreverIni(const TNFSe &)
{
    throw EVIVoNFSeException(u"O provedor %1 não tem escritor do formulário INI."_s.arg(m_linha.Classe));
}
bool TVIVoNFSeXProvider::LerDocumentoIni(const QString &, TNFSe &)
{
    throw EVIVoNFSeException(u"O provedor %1 não tem leitor do formulário INI."_s.arg(m_linha.Classe));
}

// ---------------------------------------------------------------- message helpers

QString TVIVoNFSeXProvider::GetIdLote(const QString &lote) const
{
    const QString &id = m_configGeral.Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\"Lote_"_s + lote + u'"';
}

QString TVIVoNFSeXProvider::GetIdCancelamento(const QString &cnpj, const QString &inscMun, const QString &numero) const
{
    const QString &id = m_configGeral.Identificador;
    return id.isEmpty() ? QString() : u" "_s + id + u"=\"Canc_"_s + cnpj + inscMun + numero + u'"';
}

QString TVIVoNFSeXProvider::GetCpfCnpj(const QString &documento, const QString &prefixo, QString *alerta)
{
    const QString d = digitos(documento);
    if (d.isEmpty())
        return {};
    QString elemento;
    if (d.size() == 14)
        elemento = u"Cnpj"_s;
    else if (d.size() == 11)
        elemento = u"Cpf"_s;
    else {
        // A number of another length is neither; writing it as a CPF would
        // send a document the city refuses, or worse, a wrong taker.
        if (alerta)
            *alerta = u"CPF/CNPJ inválido: %1 tem %2 dígitos (CPF tem 11, CNPJ tem 14)."_s.arg(documento).arg(d.size());
        return {};
    }
    return u"<"_s + prefixo + elemento + u'>' + d + u"</"_s + prefixo + elemento + u'>';
}

QString TVIVoNFSeXProvider::GetInscMunic(const QString &inscricao, const QString &prefixo)
{
    if (inscricao.isEmpty())
        return {};
    return u"<"_s + prefixo + u"InscricaoMunicipal>"_s + inscricao + u"</"_s + prefixo + u"InscricaoMunicipal>"_s;
}

QString TVIVoNFSeXProvider::GetDadosCabecalho(const QString &nameSpace) const
{
    QString ns = nameSpace;
    if (ns.isEmpty())
        if (const TDocElement *rps = ConfigMsgDados.Mensagem(u"XmlRps"_s))
            ns = rps->xmlns;
    return u"<cabecalho versao=\""_s + ConfigWebServices.VersaoAtrib + u"\" xmlns=\""_s + ns + u"\"><versaoDados>"_s +
           ConfigWebServices.VersaoDados + u"</versaoDados></cabecalho>"_s;
}

QString TVIVoNFSeXProvider::PrepararRpsParaLote(const QString &xml) const
{
    const qsizetype fim = xml.indexOf(u'>');
    if (fim < 0)
        return xml;
    const QString prefixo = ConfigMsgDados.PrefixoTS.isEmpty() ? QString() : ConfigMsgDados.PrefixoTS + u':';
    return u"<"_s + prefixo + u"Rps>"_s + xml.mid(fim + 1);
}

// ---------------------------------------------------------------- files

namespace {
QString trocarExtensao(const QString &nome, TFormatoArq formato)
{
    QString n = nome;
    return n.replace(u".xml"_s, ExtensaoDoFormato(formato));
}
} // namespace

void TVIVoNFSeXProvider::SalvarXmlRps(TNotaFiscal &nota)
{
    if (!m_configuracoes.Arquivos().Salvar)
        return;
    const TFormatoArq formato = m_configGeral.FormatoArqRecibo;
    if (formato != TFormatoArq::tfaXml)
        nota.XmlRps = RemoverDeclaracaoXml(nota.XmlRps);
    if (nota.NomeArqRps.isEmpty())
        nota.NomeArqRps = nota.CalcularNomeArquivoCompleto();
    if (formato == TFormatoArq::tfaXml) {
        GravarArquivoNFSe(nota.NomeArqRps, vx::dfe::NormalizarXmlUtf8(nota.XmlRps).toUtf8());
        return;
    }
    nota.NomeArqRps = trocarExtensao(nota.NomeArqRps, formato);
    GravarArquivoNFSe(nota.NomeArqRps, ParaWindows1252(nota.XmlRps));
}

void TVIVoNFSeXProvider::SalvarXmlNfse(TNotaFiscal &nota)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    const QDateTime data = a.EmissaoPathNFSe ? nota.NFSe().DataEmissao : QDateTime::currentDateTime();
    const QString pasta = ComBarra(a.GetPathNFSe(data, e.CNPJ, e.DadosEmitente.InscricaoEstadual));
    nota.NomeArq = pasta + NotasFiscais()->VIVoNFSe().GetNumID(nota.NFSe()) + u"-nfse.xml"_s;
    nota.Confirmada = true;
    if (!a.Salvar)
        return;
    const TFormatoArq formato = m_configGeral.FormatoArqNota;
    QString conteudo = nota.XmlNfse();
    if (conteudo.isEmpty())
        conteudo = nota.XmlEspelho.isEmpty() ? nota.XmlRps : nota.XmlEspelho;
    if (formato == TFormatoArq::tfaXml) {
        GravarArquivoNFSe(nota.NomeArq, vx::dfe::NormalizarXmlUtf8(conteudo).toUtf8());
        return;
    }
    nota.NomeArq = trocarExtensao(nota.NomeArq, formato);
    GravarArquivoNFSe(nota.NomeArq, ParaWindows1252(RemoverDeclaracaoXml(conteudo)));
}

void TVIVoNFSeXProvider::SalvarArquivoNfse(const QString &id, const QByteArray &documento)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    if (!a.Salvar)
        return;
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    const QString nome = ComBarra(a.GetPathNFSe({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual)) + id + u"-nfse.xml"_s;
    const QString texto = RemoverDeclaracaoXml(QString::fromUtf8(documento));
    const TFormatoArq formato = m_configGeral.FormatoArqNota;
    if (formato == TFormatoArq::tfaXml)
        GravarArquivoNFSe(nome, vx::dfe::NormalizarXmlUtf8(texto).toUtf8());
    else
        GravarArquivoNFSe(trocarExtensao(nome, formato), ParaWindows1252(texto));
}

QString TVIVoNFSeXProvider::SalvarPDFNfse(const QString &id, const QByteArray &pdf)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    // The city's own print is kept whatever Salvar says: it is the document.
    const QString nome = ComBarra(a.GetPathNFSe({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual)) + id + u"-nfse.pdf"_s;
    GravarArquivoNFSe(nome, pdf);
    return nome;
}

QString TVIVoNFSeXProvider::SalvarXmlEvento(const QString &nome, const QByteArray &evento)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    QString arquivo = ComBarra(a.GetPathEvento({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual)) + nome + u".xml"_s;
    const TFormatoArq formato = m_configGeral.FormatoArqEvento;
    if (formato != TFormatoArq::tfaXml)
        arquivo = arquivo.left(arquivo.size() - 4) + ExtensaoDoFormato(formato);
    if (!a.Salvar)
        return arquivo;
    if (formato == TFormatoArq::tfaXml)
        GravarArquivoNFSe(arquivo, evento);
    else
        GravarArquivoNFSe(arquivo, ParaWindows1252(RemoverDeclaracaoXml(QString::fromUtf8(evento))));
    return arquivo;
}

QString TVIVoNFSeXProvider::SalvarXmlCancelamento(const QString &nome, const QString &cancelamento)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    QString arquivo = ComBarra(a.GetPathCan({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual)) + nome + u".xml"_s;
    const TFormatoArq formato = m_configGeral.FormatoArqEvento;
    QString texto = cancelamento;
    if (formato != TFormatoArq::tfaXml) {
        arquivo = arquivo.left(arquivo.size() - 4) + ExtensaoDoFormato(formato);
        texto = RemoverDeclaracaoXml(texto);
    }
    if (a.Salvar)
        GravarArquivoNFSe(arquivo, ParaWindows1252(texto));
    return arquivo;
}

TNotaFiscal &TVIVoNFSeXProvider::CarregarXmlNfse(TNotaFiscal *nota, const QString &xml)
{
    if (nota) {
        nota->setXmlNfse(xml);
        return *nota;
    }
    TNotasFiscais &lista = *NotasFiscais();
    lista.LoadFromString(xml, false);
    TNotaFiscal &ultima = lista.Last();
    if (!ultima.XmlRps.isEmpty() && ultima.XmlNfse().isEmpty())
        ultima.setXmlNfse(ultima.XmlRps);
    return ultima;
}

} // namespace vx::nfse
