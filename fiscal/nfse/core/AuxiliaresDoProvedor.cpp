// The provider's message helpers, document files and the bridge of the
// document list to the system's writer and reader.
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"

#include "core/util/Files.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/QuebraPorReferencia.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::nfse {


TNotasFiscais &TVIVoNFSeXProvider::NotasOuFalha() const
{
    if (!m_notas)
        throw EVIVoNFSeException(u"O provedor %1 não está ligado a um componente com notas."_s.arg(m_linha.Classe));
    return *m_notas;
}

// ---------------------------------------------------------------- bridge

bool TVIVoNFSeXProvider::GerarXml(const TNFSe &nfse, QString &xml, QString &alertas)
{
    QStringList lista;
    const bool ok = EscreverRps(nfse, xml, lista);
    alertas = lista.join(u"\r\n"_s);
    return ok;
}

bool TVIVoNFSeXProvider::LerXML(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                TImpressaoDaNota *impressao)
{
    xmlTratado = xml;
    // A layout's reader that finds nothing about the print leaves the settings'.
    TImpressaoDaNota lida{m_configGeral.DetalharServico, m_configGeral.ImprimirLocalPrestServ};
    const bool ok = LerDocumento(xml, nfse, tipo, xmlTratado, lida);
    if (nfse.Tomador.RazaoSocial.isEmpty())
        nfse.Tomador.RazaoSocial = u"Tomador Não Identificado"_s;
    if (impressao)
        *impressao = lida;
    return ok;
}

QString TVIVoNFSeXProvider::GerarIni(const TNFSe &nfse) { return EscreverIni(nfse); }

bool TVIVoNFSeXProvider::LerIni(const QString &ini, TNFSe &nfse, TImpressaoDaNota *impressao)
{
    TImpressaoDaNota lida{m_configGeral.DetalharServico, m_configGeral.ImprimirLocalPrestServ};
    const bool ok = LerDocumentoIni(ini, nfse, lida);
    if (impressao)
        *impressao = lida;
    return ok;
}

std::unique_ptr<TNFSeWClass> TVIVoNFSeXProvider::CriarEscritor(TNFSe &nfse)
{
    auto w = std::make_unique<TNFSeWClass>(*this, nfse);
    ConfigurarEscritor(*w);
    return w;
}

void TVIVoNFSeXProvider::ConfigurarEscritor(TNFSeWClass &escritor)
{
    TNFSeWClass *w = &escritor;
    TConfiguracoesNFSe &c = Configuracoes();
    TGeralConfNFSe &g = c.Geral();
    const TEmitenteConfNFSe &e = g.Emitente;
    w->VersaoNFSe = g.Versao;
    w->Ambiente = c.WebServices().Ambiente;
    w->CodMunEmit = g.CodigoMunicipio();
    w->Provedor = g.Provedor;
    w->CNPJPrefeitura = g.CNPJPrefeitura;
    w->CNPJEmitente = e.CNPJ;
    // The credentials some layouts carry in the document itself; open only
    // while this writer lives.
    w->Usuario = e.WSUser;
    w->Senha = e.WSSenha();
    w->FraseSecreta = e.WSFraseSecr();
    w->ChaveAcesso = e.WSChaveAcesso();
    w->ChaveAutoriz = e.WSChaveAutoriz();
    if (g.FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        w->FormatoDiscriminacao = g.FormatoDiscriminacao;
    w->IniParams = &c.Cidades().Ini();
    TXmlWriterOptions &o = w->Opcoes();
    o.FormatoAlerta = g.FormatoAlerta();
    o.RetirarAcentos = g.RetirarAcentos;
    o.RetirarEspacos = g.RetirarEspacos;
    o.IdentarXML = g.IdentarXML;
}

std::unique_ptr<TNFSeRClass> TVIVoNFSeXProvider::CriarLeitor(TNFSe &nfse)
{
    auto r = std::make_unique<TNFSeRClass>(*this, nfse);
    ConfigurarLeitor(*r);
    return r;
}

void TVIVoNFSeXProvider::ConfigurarLeitor(TNFSeRClass &leitor)
{
    TNFSeRClass *r = &leitor;
    TConfiguracoesNFSe &c = Configuracoes();
    r->Provedor = c.Geral().Provedor;
    r->Ambiente = c.WebServices().Ambiente;
    r->IniParams = &c.Cidades().Ini();
    // The issuer's state of the settings; the city's when none is set.
    r->UFDoEmitente = c.WebServices().UF();
    if (r->UFDoEmitente.isEmpty())
        r->UFDoEmitente = c.Geral().Emitente.DadosEmitente.UF;
    if (r->UFDoEmitente.isEmpty())
        r->UFDoEmitente = c.Geral().xUF();
}

bool TVIVoNFSeXProvider::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    TNFSe copia = nfse;
    const auto w = CriarEscritor(copia);
    const bool ok = w->GerarXml();
    const QString txt = w->ConteudoTxt();
    xml = !txt.isEmpty() ? txt : w->Document().Root() ? w->Document().Xml() : QString();
    if (txt.isEmpty() && MarcadorPorReferencia(m_configGeral.QuebradeLinha))
        xml = MarcadorComoReferencias(xml, m_configGeral.QuebradeLinha);
    alertas = w->ListaDeAlertas();
    return ok;
}

bool TVIVoNFSeXProvider::LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                                      TImpressaoDaNota &impressao)
{
    const auto r = CriarLeitor(nfse);
    r->Arquivo = xml;
    const bool ok = r->LerXml();
    tipo = r->tpXML;
    xmlTratado = r->Arquivo;
    impressao = {r->DetalharServico(), r->ImprimirLocalPrestServ()};
    return ok;
}

QString TVIVoNFSeXProvider::EscreverIni(const TNFSe &nfse)
{
    TNFSe copia = nfse;
    return CriarEscritor(copia)->GerarIni();
}

bool TVIVoNFSeXProvider::LerDocumentoIni(const QString &ini, TNFSe &nfse, TImpressaoDaNota &impressao)
{
    const auto r = CriarLeitor(nfse);
    r->Arquivo = ini;
    const bool ok = r->LerIni();
    impressao = {r->DetalharServico(), r->ImprimirLocalPrestServ()};
    return ok;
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
    const QString d = vx::TextFold::digitsOnly(documento);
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
    // A layout that carries the city's key in the RPS itself sends it; the
    // copy on disk keeps it masked like every other saved message. Sending
    // again writes the RPS anew from the note, never from this file.
    const QStringList segredos = m_configuracoes.Geral().Emitente.Segredos();
    if (formato == TFormatoArq::tfaXml) {
        GravarArquivoNFSe(nota.NomeArqRps, Mascarar(vx::dfe::NormalizarXmlUtf8(nota.XmlRps).toUtf8(), segredos));
        return;
    }
    nota.NomeArqRps = trocarExtensao(nota.NomeArqRps, formato);
    GravarArquivoNFSe(nota.NomeArqRps, Mascarar(ParaWindows1252(nota.XmlRps), segredos));
}

void TVIVoNFSeXProvider::SalvarXmlNfse(TNotaFiscal &nota)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    const QDateTime data = a.EmissaoPathNFSe ? nota.NFSe().DataEmissao : QDateTime::currentDateTime();
    const QString pasta = ComBarra(a.GetPathNFSe(data, e.CNPJ, e.DadosEmitente.InscricaoEstadual));
    // The number and series come from the city's reply: they name a file of
    // this folder or nothing.
    nota.NomeArq = vx::ArquivoNaPasta(pasta, NotasOuFalha().VIVoNFSe().GetNumID(nota.NFSe()), u"-nfse.xml"_s);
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
    const QString nome = vx::ArquivoNaPasta(a.GetPathNFSe({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual), id, u"-nfse.xml"_s);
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
    const QString nome = vx::ArquivoNaPasta(a.GetPathNFSe({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual), id, u"-nfse.pdf"_s);
    GravarArquivoNFSe(nome, pdf);
    return nome;
}

// An event or cancellation file of the issuer's folder: the name with the
// format's extension, written only when Salvar is on.
namespace {
QString gravarNaPasta(const QString &pasta, const QString &nome, TFormatoArq formato, bool salvar,
                      const std::function<QByteArray(bool xml)> &conteudo)
{
    const QString arquivo = vx::ArquivoNaPasta(pasta, nome, ExtensaoDoFormato(formato));
    if (salvar)
        GravarArquivoNFSe(arquivo, conteudo(formato == TFormatoArq::tfaXml));
    return arquivo;
}
} // namespace

QString TVIVoNFSeXProvider::SalvarXmlEvento(const QString &nome, const QByteArray &evento)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    return gravarNaPasta(a.GetPathEvento({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual), nome,
                         m_configGeral.FormatoArqEvento, a.Salvar, [&](bool xml) {
                             return xml ? evento : ParaWindows1252(RemoverDeclaracaoXml(QString::fromUtf8(evento)));
                         });
}

QString TVIVoNFSeXProvider::SalvarXmlCancelamento(const QString &nome, const QString &cancelamento)
{
    TArquivosConfNFSe &a = m_configuracoes.Arquivos();
    const TEmitenteConfNFSe &e = m_configuracoes.Geral().Emitente;
    return gravarNaPasta(a.GetPathCan({}, e.CNPJ, e.DadosEmitente.InscricaoEstadual), nome,
                         m_configGeral.FormatoArqEvento, a.Salvar, [&](bool xml) {
                             return ParaWindows1252(xml ? cancelamento : RemoverDeclaracaoXml(cancelamento));
                         });
}

namespace {
// The first element of that local name in an XML text, with its tags: any
// prefix, the name in any letter case; empty without one.
QString elementoDoTexto(const QString &texto, const QString &nome)
{
    const QRegularExpression abre(u"<((?:[\\w.-]+:)?"_s + QRegularExpression::escape(nome) + u")(?=[\\s/>])"_s,
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = abre.match(texto);
    if (!m.hasMatch())
        return {};
    const qsizetype inicio = m.capturedStart();
    const qsizetype fimDaAbertura = texto.indexOf(u'>', m.capturedEnd());
    if (fimDaAbertura < 0)
        return {};
    if (texto.at(fimDaAbertura - 1) == u'/')
        return texto.mid(inicio, fimDaAbertura + 1 - inicio);
    const QString fecha = u"</"_s + m.captured(1) + u'>';
    const qsizetype fim = texto.indexOf(fecha, fimDaAbertura, Qt::CaseInsensitive);
    return fim < 0 ? QString() : texto.mid(inicio, fim + fecha.size() - inicio);
}
} // namespace

QString TVIVoNFSeXProvider::SalvarCancelamentoConfirmado(const TNFSeCancelaNFSeResponse &r, const QString &confirmacao,
                                                          const QString &id)
{
    const QString &pedido = r.ArquivoEnvio;
    const QString elementoPedido = elementoDoTexto(pedido, u"Pedido"_s);
    const QString elementoConfirmacao = elementoDoTexto(r.ArquivoRetorno, confirmacao);
    if (elementoPedido.isEmpty() || elementoConfirmacao.isEmpty())
        return {};
    // The request root's attributes (its namespaces) keep the request's
    // elements in their namespace inside the document.
    QString atributos;
    static const QRegularExpression raiz(u"<(?:[\\w.-]+:)?CancelarNfseEnvio([^>]*)>"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = raiz.match(pedido); m.hasMatch())
        atributos = m.captured(1).trimmed();
    QString nome = id.trimmed();
    if (nome.isEmpty()) {
        static const QRegularExpression idDoPedido(u"<(?:[\\w.-]+:)?InfPedidoCancelamento[^>]*?\\s[Ii][Dd]=\"([^\"]*)\""_s);
        nome = idDoPedido.match(pedido).captured(1).trimmed();
    }
    if (nome.isEmpty())
        nome = r.InfCancelamento.NumeroNFSe.trimmed();
    const QString documento = u"<Cancelamento"_s + (atributos.isEmpty() ? QString() : u' ' + atributos) + u'>'
                              + elementoPedido + elementoConfirmacao + u"</Cancelamento>"_s;
    // A system that carries its credentials inside the request keeps them
    // out of the proof, as out of every other copy the program saves.
    return SalvarXmlCancelamento(nome + u"-procCancNFSe"_s,
                                 QString::fromUtf8(Mascarar(documento.toUtf8(), segredosMascarados())));
}

TNotaFiscal &TVIVoNFSeXProvider::CarregarXmlNfse(TNotaFiscal *nota, const QString &xml)
{
    if (nota) {
        nota->setXmlNfse(xml);
        return *nota;
    }
    TNotasFiscais &lista = NotasOuFalha();
    lista.LoadFromString(xml, false);
    TNotaFiscal &ultima = lista.Last();
    if (!ultima.XmlRps.isEmpty() && ultima.XmlNfse().isEmpty())
        ultima.setXmlNfse(ultima.XmlRps);
    return ultima;
}

} // namespace vx::nfse
