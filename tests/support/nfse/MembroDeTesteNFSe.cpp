/*
 * A provider for tests that writes small ABRASF-style messages and reads the replies back,
 * together with the setup that lets a configuration find it. The static methods give the
 * definition text, the test city, the registry row and the issuer's certificate; they must run
 * before the provider is built, since its constructor reads the city's row and a flag of the
 * definition. After that each operation has a Preparar method that fills ArquivoEnvio or records
 * an error, and a TratarRetorno method that runs the base class first and then copies fields from
 * ArquivoRetorno. Notes found in a reply are attached to the component's own notes by
 * anexarNotas().
 */
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "core/util/SecretBox.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {
// Values put between tags or in attributes go through here, so an ampersand or an angle bracket in
// a test's data cannot break the message.
QString x(const QString &t) { return t.toHtmlEscaped(); }
} // namespace

// Holds only the query by RPS and the cancellation. The sections for sending and for the other
// queries are added by OferecerLoteSincrono() and OferecerAssincronoEConsultas(), so a test can
// also have a system that does not offer them.
QString MembroDeTesteNFSe::DefinicaoPadrao()
{
    return uR"([Geral]
Identificador=Id
VersaoDados=2.04
PastaSchemas=abrasf-2/2.04
Cabecalho=<?xml version="1.0" encoding="UTF-8"?><cabecalho xmlns="http://www.abrasf.org.br/nfse.xsd" versao="2.04"><versaoDados>%VersaoDados%</versaoDados></cabecalho>

[Assinar]
IncluirURI=1
IdSignatureValue=

[ConsultarNFSeRps]
xmlns=http://www.abrasf.org.br/nfse.xsd
DocElemento=ConsultarNfseRpsEnvio
Schema=nfse_v2-04.xsd
Operacao=ConsultarNfsePorRps
SoapAction=http://nfse.abrasf.org.br/ConsultarNfsePorRps

[CancelarNFSe]
xmlns=http://www.abrasf.org.br/nfse.xsd
InfElemento=InfPedidoCancelamento
DocElemento=Pedido
Assinar=1
Schema=nfse_v2-04.xsd
Operacao=CancelarNfse
SoapAction=http://nfse.abrasf.org.br/CancelarNfse
)"_s;
}

// PrepararEmitir() takes the namespace of a batch made from Rps out of this section, so that route
// needs it in the definition. LoteRps and the root named here must stay the same as the elements
// written there.
void MembroDeTesteNFSe::OferecerLoteSincrono(vx::IniFile &d)
{
    const QString s = u"RecepcionarSincrono"_s;
    d.setValue(s, u"xmlns"_s, u"http://www.abrasf.org.br/nfse.xsd"_s);
    d.setValue(s, u"InfElemento"_s, u"LoteRps"_s);
    d.setValue(s, u"DocElemento"_s, u"EnviarLoteRpsSincronoEnvio"_s);
    d.setValue(s, u"Assinar"_s, u"1"_s);
    d.setValue(s, u"Schema"_s, u"nfse_v2-04.xsd"_s);
    d.setValue(s, u"Operacao"_s, u"RecepcionarLoteRpsSincrono"_s);
    d.setValue(s, u"SoapAction"_s, u"http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono"_s);
}

// Works on the definition before the provider is built: the constructor copies the
// EscreverConsultasDoLote flag once, so setting it afterwards changes nothing in an existing
// provider.
void MembroDeTesteNFSe::OferecerAssincronoEConsultas(vx::IniFile &d)
{
    struct Mensagem
    {
        QString secao, doc, inf, operacao;
        bool assinar;
        // These defaults serve the rows that stop at `assinar`. The ConsultarSituacao row gives
        // its own pair, as that query uses the version 1 layout. Its schema path climbs two
        // folders, from abrasf-2/2.04 up and down again into abrasf-1/1.00.
        QString xmlns = u"http://www.abrasf.org.br/nfse.xsd"_s, schema = u"nfse_v2-04.xsd"_s;
    };
    const Mensagem mensagens[] = {
        {u"Recepcionar"_s, u"EnviarLoteRpsEnvio"_s, u"LoteRps"_s, u"RecepcionarLoteRps"_s, true},
        {u"GerarNFSe"_s, u"Rps"_s, u"InfDeclaracaoPrestacaoServico"_s, u"GerarNfse"_s, true},
        {u"ConsultarLote"_s, u"ConsultarLoteRpsEnvio"_s, {}, u"ConsultarLoteRps"_s, false},
        {u"ConsultarNFSe"_s, u"ConsultarNfseFaixaEnvio"_s, {}, u"ConsultarNfsePorFaixa"_s, false},
        {u"ConsultarSituacao"_s, u"ConsultarSituacaoLoteRpsEnvio"_s, {}, u"ConsultarSituacaoLoteRps"_s, false,
         u"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"_s, u"../../abrasf-1/1.00/nfse.xsd"_s},
    };
    // Without this flag the three batch and note queries are left to the base class, even when
    // their sections exist.
    d.setValue(u"Geral"_s, u"EscreverConsultasDoLote"_s, u"1"_s);
    for (const Mensagem &m : mensagens) {
        d.setValue(m.secao, u"xmlns"_s, m.xmlns);
        d.setValue(m.secao, u"InfElemento"_s, m.inf);
        d.setValue(m.secao, u"DocElemento"_s, m.doc);
        d.setValue(m.secao, u"Assinar"_s, m.assinar ? u"1"_s : u"0"_s);
        d.setValue(m.secao, u"Schema"_s, m.schema);
        d.setValue(m.secao, u"Operacao"_s, m.operacao);
        d.setValue(m.secao, u"SoapAction"_s, u"http://nfse.abrasf.org.br/"_s + m.operacao);
    }
}

// The city's Provedor is SistemaDeTeste(), the same name that starts the registry row set by
// PrepararNoSistemaDeTeste(). The two must agree for the city to lead to this provider.
void MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse::TConfiguracoesNFSe &cfg, dfe::TDFeSSL &ssl, const QString &url)
{
    PrepararNoSistemaDeTeste(cfg, ssl);
    cfg.setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(CidadeDeTeste(url)));
}

void MembroDeTesteNFSe::PrepararNoSistemaDeTeste(nfse::TConfiguracoesNFSe &cfg, dfe::TDFeSSL &ssl)
{
    // Static, so the registry is parsed at the first call and used again by the later ones. The
    // 2.03 of the row is the Versao that CidadeDeTeste() gives its city.
    static const nfse::RegistroDeProvedores registro =
        nfse::RegistroDeProvedores::DoTexto(SistemaDeTeste() + QStringLiteral(";2.03;*;MembroDeTesteNFSe;abrasf2;\n"));
    // The name registered must be the one in the fourth field of the row above, as that text is
    // the only link between the row and this class.
    nfse::FabricaDeProvedores::Registrar(
        QStringLiteral("MembroDeTesteNFSe"),
        [](nfse::TConfiguracoesNFSe &c, dfe::TDFeSSL &s, const IniFile &d) {
            return std::make_unique<MembroDeTesteNFSe>(c, s, d);
        });
    cfg.setRegistro(registro);
    PrepararEmissorDeTeste(cfg, ssl);
}

void MembroDeTesteNFSe::PrepararEmissorDeTeste(nfse::TConfiguracoesNFSe &cfg, dfe::TDFeSSL &ssl)
{
    cfg.Arquivos().setPathSchemas(QStringLiteral(VX_NFSE_SCHEMAS));
    const auto &a1 = SefazPki::a1();
    ssl.setDadosPFX(a1.pkcs12);
    // The setter takes the password already encrypted, so the plain one of the test certificate
    // goes through SecretBox first.
    ssl.setSenhaCifrada(SecretBox::encrypt(QString::fromLatin1(a1.senha)));
    ssl.setArquivoCA(TestPki::instance().caFile());
    // Only a guard against a hang: the stand-ins answer in milliseconds.
    ssl.setTimeOut(30000);
    cfg.Geral().Emitente.CNPJ = a1.cnpj;
    cfg.Geral().Emitente.InscMun = QStringLiteral("12345");
    // The bodies as they went over the wire are kept too, as the company's
    // settings have it.
    cfg.WebServices().Salvar = true;
}

QString MembroDeTesteNFSe::CidadeDeTeste(const QString &url)
{
    return u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=%2\nVersao=2.03\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
        .arg(url, SistemaDeTeste());
}

// Linha() is dereferenced here, so the configuration must already have its city's row when the
// provider is built. The flag is false when the definition does not have it.
MembroDeTesteNFSe::MembroDeTesteNFSe(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao)
    : TVIVoNFSeXProvider(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao),
      m_consultasDoLote(vx::nfse::LerFlagDoIni(definicao, u"Geral"_s, u"EscreverConsultasDoLote"_s, false))
{
}

// Preparacoes counts failed attempts too. FalharNaPreparacao lets a test force the same error as a
// missing RPS number; in both cases ArquivoEnvio is left alone. An empty type is sent as 1.
void MembroDeTesteNFSe::PrepararConsultaNFSeporRps(vx::nfse::TNFSeConsultaNFSeporRpsResponse &r)
{
    ++Preparacoes;
    if (FalharNaPreparacao || r.NumeroRps.isEmpty()) {
        r.Erro(u"X102"_s, u"Número do RPS não informado."_s);
        return;
    }
    const auto &e = Configuracoes().Geral().Emitente;
    r.ArquivoEnvio = u"<ConsultarNfseRpsEnvio xmlns=\"%1\"><IdentificacaoRps><Numero>%2</Numero><Serie>%3</Serie>"
                     u"<Tipo>%4</Tipo></IdentificacaoRps><Prestador><CpfCnpj><Cnpj>%5</Cnpj></CpfCnpj>"
                     u"<InscricaoMunicipal>%6</InscricaoMunicipal></Prestador></ConsultarNfseRpsEnvio>"_s
                         .arg(ConfigMsgDados.Mensagem(u"ConsultarNFSeRps"_s)->xmlns, x(r.NumeroRps), x(r.SerieRps),
                              x(r.TipoRps.isEmpty() ? u"1"_s : r.TipoRps), x(e.CNPJ), x(e.InscMun));
}

// InfPedidoCancelamento and Pedido are the InfElemento and DocElemento of the CancelarNFSe
// section, so a change of name has to be made in both places. The identifier comes from the note
// number: note 2001 gives Canc_2001.
void MembroDeTesteNFSe::PrepararCancelaNFSe(vx::nfse::TNFSeCancelaNFSeResponse &r)
{
    ++Preparacoes;
    const auto &c = r.InfCancelamento;
    if (FalharNaPreparacao || c.NumeroNFSe.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFS-e não informado."_s);
        return;
    }
    const auto &e = Configuracoes().Geral().Emitente;
    // A municipality of 0 means none was given, and the configured city's code is used in its
    // place.
    const QString municipio = c.CodMunicipio == 0 ? ConfigGeral().CodIBGE : QString::number(c.CodMunicipio);
    r.ArquivoEnvio =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><CancelarNfseEnvio xmlns=\"%1\"><Pedido>"
        u"<InfPedidoCancelamento %2=\"Canc_%3\"><IdentificacaoNfse><Numero>%3</Numero><CpfCnpj><Cnpj>%4</Cnpj>"
        u"</CpfCnpj><InscricaoMunicipal>%5</InscricaoMunicipal><CodigoMunicipio>%6</CodigoMunicipio>"
        u"</IdentificacaoNfse><CodigoCancelamento>%7</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
        u"</CancelarNfseEnvio>"_s.arg(ConfigMsgDados.Mensagem(u"CancelarNFSe"_s)->xmlns, ConfigGeral().Identificador,
                                      x(c.NumeroNFSe), x(e.CNPJ), x(e.InscMun), x(municipio),
                                      x(c.CodCancelamento.isEmpty() ? u"1"_s : c.CodCancelamento));
}

// The values are escaped here, so callers insert the result as it is; escaping it again would turn
// its tags into text. The const_cast is there to call Configuracoes() from a const method, and the
// issuer is only read.
QString MembroDeTesteNFSe::prestador() const
{
    const auto &e = const_cast<MembroDeTesteNFSe *>(this)->Configuracoes().Geral().Emitente;
    return u"<Prestador><CpfCnpj><Cnpj>%1</Cnpj></CpfCnpj><InscricaoMunicipal>%2</InscricaoMunicipal></Prestador>"_s
        .arg(x(e.CNPJ), x(e.InscMun));
}

// A missing description only adds an alert: the RPS is still written and the result is still true.
// The identifier joins number and series, so number 7 of series A gives Rps_7A. Dates and tax
// codes are fixed, which keeps the text the same from run to run.
bool MembroDeTesteNFSe::EscreverRps(const vx::nfse::TNFSe &n, QString &xml, QStringList &alertas)
{
    const QString numero = n.IdentificacaoRps.Numero, serie = n.IdentificacaoRps.Serie;
    if (n.Servico.Discriminacao.isEmpty())
        alertas << u"Discriminação do serviço não informada."_s;
    xml = u"<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfDeclaracaoPrestacaoServico Id=\"Rps_%1%2\"><Rps>"
          u"<IdentificacaoRps><Numero>%1</Numero><Serie>%2</Serie><Tipo>1</Tipo></IdentificacaoRps>"
          u"<DataEmissao>2026-12-30</DataEmissao><Status>1</Status></Rps><Competencia>2026-12-30</Competencia>"
          u"<Servico><Valores><ValorServicos>%3</ValorServicos></Valores><IssRetido>2</IssRetido>"
          u"<ItemListaServico>01.01</ItemListaServico><Discriminacao>%4</Discriminacao>"
          u"<CodigoMunicipio>%5</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>%6"
          u"<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
          u"</InfDeclaracaoPrestacaoServico></Rps>"_s.arg(x(numero), x(serie), n.Servico.Valores.ValorServicos.toString(2),
                                                           x(n.Servico.Discriminacao), x(ConfigGeral().CodIBGE),
                                                           prestador());
    return true;
}

// Tells a note from an RPS by the presence of InfNfse. Returns false only when the document has no
// root; a missing element is no failure. The XML is handed back unchanged in `tratado`, and the
// print data is not filled.
bool MembroDeTesteNFSe::LerDocumento(const QString &xml, vx::nfse::TNFSe &n, vx::nfse::TtpXML &tipo, QString &tratado,
                                     vx::nfse::TImpressaoDaNota &)
{
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(xml);
    vx::dfe::TVIVoXmlNode *raiz = doc.Root();
    if (!raiz)
        return false;
    // Searches depth first in document order, starting with the node itself. Children are pushed
    // from last to first so that the first is taken off the stack next. An explicit stack replaces
    // recursion.
    auto achar = [](vx::dfe::TVIVoXmlNode *de, const QString &nome) {
        std::vector<vx::dfe::TVIVoXmlNode *> pilha{de};
        while (!pilha.empty()) {
            vx::dfe::TVIVoXmlNode *no = pilha.back();
            pilha.pop_back();
            if (no->LocalName() == nome)
                return no;
            for (int i = no->Childrens().Count() - 1; i >= 0; --i)
                pilha.push_back(no->Childrens().Items(i));
        }
        // The cast gives this return the same type as the one in the loop; a lambda with a deduced
        // type needs them to agree.
        return static_cast<vx::dfe::TVIVoXmlNode *>(nullptr);
    };
    // Looks at direct children only, so the Numero read from InfNfse is the note's and not the one
    // nested in IdentificacaoRps. A null parent or a missing child gives an empty string.
    auto texto = [](vx::dfe::TVIVoXmlNode *de, const QString &nome) {
        vx::dfe::TVIVoXmlNode *f = de ? de->Childrens().FindAnyNs(nome) : nullptr;
        return f ? f->Content().trimmed() : QString();
    };
    tratado = xml;
    if (vx::dfe::TVIVoXmlNode *inf = achar(raiz, u"InfNfse"_s)) {
        tipo = vx::nfse::TtpXML::txmlNFSe;
        n.Numero = texto(inf, u"Numero"_s);
        n.CodigoVerificacao = texto(inf, u"CodigoVerificacao"_s);
        n.DataEmissao = vx::dfe::StringToDateTimeFiscal(texto(inf, u"DataEmissao"_s));
    } else {
        tipo = vx::nfse::TtpXML::txmlRPS;
    }
    if (vx::dfe::TVIVoXmlNode *id = achar(raiz, u"IdentificacaoRps"_s)) {
        n.IdentificacaoRps.Numero = texto(id, u"Numero"_s);
        n.IdentificacaoRps.Serie = texto(id, u"Serie"_s);
    }
    if (vx::dfe::TVIVoXmlNode *d = achar(raiz, u"Discriminacao"_s))
        n.Servico.Discriminacao = d->Content();
    return true;
}

// Walks the reply in document order and, for each CompNfse, reads the RPS number to find the
// component's note it belongs to, then loads the XML into that note and saves it. A blank reply or
// a provider with no notes ends it at once.
void MembroDeTesteNFSe::anexarNotas(const QString &retorno)
{
    if (retorno.trimmed().isEmpty() || !NotasFiscais())
        return;
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(retorno);
    std::vector<vx::dfe::TVIVoXmlNode *> pilha{doc.Root()};
    while (!pilha.empty()) {
        vx::dfe::TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        // An empty document puts a null root on the stack, and this test lets the loop end without
        // touching it.
        if (!n)
            continue;
        if (n->LocalName() == u"CompNfse") {
            const QString comp = n->OuterXml();
            vx::nfse::TNFSe lida;
            vx::nfse::TtpXML tipo;
            QString tratado;
            vx::nfse::TImpressaoDaNota impressao;
            LerDocumento(comp, lida, tipo, tratado, impressao);
            // The match is by RPS number alone; the series read from the reply takes no part in
            // it.
            vx::nfse::TNotaFiscal *nota = NotasFiscais()->FindByRps(lida.IdentificacaoRps.Numero);
            SalvarXmlNfse(CarregarXmlNfse(nota, comp));
            // The inside of a CompNfse is not searched, as the whole element has just been
            // handled.
            continue;
        }
        for (int i = n->Childrens().Count() - 1; i >= 0; --i)
            pilha.push_back(n->Childrens().Items(i));
    }
}

// Notes are attached only when r.Erros is empty after the base class has run, so its call has to
// stay first.
void MembroDeTesteNFSe::TratarRetornoEmitir(vx::nfse::TNFSeEmiteResponse &r)
{
    TVIVoNFSeXProvider::TratarRetornoEmitir(r);
    r.Protocolo = vx::nfse::ExtrairConteudoTag(r.ArquivoRetorno, u"Protocolo"_s);
    // The number that was sent stays when the reply brings none.
    if (const QString lote = vx::nfse::ExtrairConteudoTag(r.ArquivoRetorno, u"NumeroLote"_s); !lote.isEmpty())
        r.NumeroLote = lote;
    if (r.Erros.isEmpty())
        anexarNotas(r.ArquivoRetorno);
}

// Writes the version 1 layout, where Cnpj sits directly under Prestador. That is why prestador(),
// which wraps it in CpfCnpj, is not used here.
void MembroDeTesteNFSe::PrepararConsultaSituacao(vx::nfse::TNFSeConsultaSituacaoResponse &r)
{
    if (!m_consultasDoLote) {
        TVIVoNFSeXProvider::PrepararConsultaSituacao(r);
        return;
    }
    const auto &e = Configuracoes().Geral().Emitente;
    r.ArquivoEnvio = u"<ConsultarSituacaoLoteRpsEnvio xmlns=\"%1\"><Prestador><Cnpj>%2</Cnpj><InscricaoMunicipal>%3"
                     u"</InscricaoMunicipal></Prestador><Protocolo>%4</Protocolo></ConsultarSituacaoLoteRpsEnvio>"_s
                         .arg(ConfigMsgDados.Mensagem(u"ConsultarSituacao"_s)->xmlns, x(e.CNPJ), x(e.InscMun),
                              x(r.Protocolo));
}

void MembroDeTesteNFSe::TratarRetornoConsultaSituacao(vx::nfse::TNFSeConsultaSituacaoResponse &r)
{
    TVIVoNFSeXProvider::TratarRetornoConsultaSituacao(r);
    r.Situacao = vx::nfse::ExtrairConteudoTag(r.ArquivoRetorno, u"Situacao"_s);
}

void MembroDeTesteNFSe::PrepararConsultaLoteRps(vx::nfse::TNFSeConsultaLoteRpsResponse &r)
{
    if (!m_consultasDoLote) {
        TVIVoNFSeXProvider::PrepararConsultaLoteRps(r);
        return;
    }
    r.ArquivoEnvio = u"<ConsultarLoteRpsEnvio xmlns=\"%1\">%2<Protocolo>%3</Protocolo></ConsultarLoteRpsEnvio>"_s.arg(
        ConfigMsgDados.Mensagem(u"ConsultarLote"_s)->xmlns, prestador(), x(r.Protocolo));
}

// Same order as for sending: the base class first, then Situacao, and the notes only when no error
// was recorded.
void MembroDeTesteNFSe::TratarRetornoConsultaLoteRps(vx::nfse::TNFSeConsultaLoteRpsResponse &r)
{
    TVIVoNFSeXProvider::TratarRetornoConsultaLoteRps(r);
    r.Situacao = vx::nfse::ExtrairConteudoTag(r.ArquivoRetorno, u"Situacao"_s);
    if (r.Erros.isEmpty())
        anexarNotas(r.ArquivoRetorno);
}

// Asks for a range of note numbers. Pagina goes in by a second arg call, which fills the lowest
// marker still left, %5.
void MembroDeTesteNFSe::PrepararConsultaNFSe(vx::nfse::TNFSeConsultaNFSeResponse &r)
{
    if (!m_consultasDoLote) {
        TVIVoNFSeXProvider::PrepararConsultaNFSe(r);
        return;
    }
    const auto &i = r.InfConsultaNFSe;
    r.ArquivoEnvio = u"<ConsultarNfseFaixaEnvio xmlns=\"%1\">%2<Faixa><NumeroNfseInicial>%3</NumeroNfseInicial>"
                     u"<NumeroNfseFinal>%4</NumeroNfseFinal></Faixa><Pagina>%5</Pagina></ConsultarNfseFaixaEnvio>"_s
                         .arg(ConfigMsgDados.Mensagem(u"ConsultarNFSe"_s)->xmlns, prestador(), x(i.NumeroIniNFSe),
                              x(i.NumeroFinNFSe))
                         .arg(i.Pagina);
}

// Takes the component's notes when there are some, otherwise the Rps list set by the test. With
// both empty, or with FalharNaPreparacao set, it records X002 and writes no message.
void MembroDeTesteNFSe::PrepararEmitir(vx::nfse::TNFSeEmiteResponse &r)
{
    ++Preparacoes;
    // The component's notes, when it has any, written by the member's RPS
    // writer in the send's envelope.
    if (!FalharNaPreparacao && NotasFiscais() && NotasFiscais()->Count() > 0) {
        vx::nfse::TNotasFiscais &notas = *NotasFiscais();
        QString lista;
        for (int i = 0; i < notas.Count(); ++i) {
            vx::nfse::TNotaFiscal &nota = notas.Items(i);
            // GerarXML() has to come before the other two steps, since saving and the batch both
            // use the XML of the note.
            nota.GerarXML();
            SalvarXmlRps(nota);
            lista += vx::nfse::TVIVoNFSeXProvider::PrepararRpsParaLote(nota.XmlRps);
        }
        const QString ns = u"http://www.abrasf.org.br/nfse.xsd"_s;
        // The single send has no LoteRps around it and no batch number or count; the RPS follow
        // the root directly.
        if (r.ModoEnvio == vx::nfse::TmodoEnvio::meUnitario) {
            r.ArquivoEnvio = u"<GerarNfseEnvio xmlns=\"%1\">%2</GerarNfseEnvio>"_s.arg(ns, lista);
            return;
        }
        // Every mode other than the single one and meLoteSincrono gets the asynchronous root.
        const QString raiz = r.ModoEnvio == vx::nfse::TmodoEnvio::meLoteSincrono ? u"EnviarLoteRpsSincronoEnvio"_s
                                                                                  : u"EnviarLoteRpsEnvio"_s;
        // Nothing separates LoteRps from marker %3, so the text from GetIdLote() has to bring its
        // own leading space.
        r.ArquivoEnvio = u"<%1 xmlns=\"%2\"><LoteRps%3 versao=\"2.04\"><NumeroLote>%4</NumeroLote>%5<QuantidadeRps>%6"
                         u"</QuantidadeRps><ListaRps>%7</ListaRps></LoteRps></%1>"_s.arg(
                             raiz, ns, GetIdLote(x(r.NumeroLote)), x(r.NumeroLote), prestador(),
                             QString::number(notas.Count()), lista);
        return;
    }
    // The list set by the test goes out under the synchronous root whatever ModoEnvio says.
    if (FalharNaPreparacao || Rps.empty()) {
        r.Erro(u"X002"_s, u"Nenhum RPS no lote."_s);
        return;
    }
    const auto &e = Configuracoes().Geral().Emitente;
    const QString prestador = u"<Prestador><CpfCnpj><Cnpj>%1</Cnpj></CpfCnpj><InscricaoMunicipal>%2</InscricaoMunicipal>"
                              u"</Prestador>"_s.arg(x(e.CNPJ), x(e.InscMun));
    QString lista;
    for (const RpsDeTeste &rps : Rps)
        lista += u"<Rps><InfDeclaracaoPrestacaoServico Id=\"Rps_%1%2\"><Rps><IdentificacaoRps><Numero>%1</Numero>"
                 u"<Serie>%2</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2026-12-30</DataEmissao>"
                 u"<Status>1</Status></Rps><Competencia>2026-12-30</Competencia><Servico><Valores>"
                 u"<ValorServicos>%3</ValorServicos></Valores><IssRetido>2</IssRetido>"
                 u"<ItemListaServico>01.01</ItemListaServico><Discriminacao>%4</Discriminacao>"
                 u"<CodigoMunicipio>%5</CodigoMunicipio><ExigibilidadeISS>1</ExigibilidadeISS></Servico>%6"
                 u"<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2</IncentivoFiscal>"
                 u"</InfDeclaracaoPrestacaoServico></Rps>"_s.arg(x(rps.Numero), x(rps.Serie), x(rps.Valor),
                                                                 x(rps.Discriminacao), x(ConfigGeral().CodIBGE),
                                                                 prestador);
    // The identifier attribute takes its name from the definition and its value from the batch
    // number: with the Identificador of DefinicaoPadrao(), batch 5 gives Id="Lote_5". The count is
    // taken from Rps itself, so it agrees with the list.
    r.ArquivoEnvio = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsSincronoEnvio xmlns=\"%1\">"
                     u"<LoteRps %2=\"Lote_%3\" versao=\"2.04\"><NumeroLote>%3</NumeroLote>%4<QuantidadeRps>%5"
                     u"</QuantidadeRps><ListaRps>%6</ListaRps></LoteRps></EnviarLoteRpsSincronoEnvio>"_s
                         .arg(ConfigMsgDados.Mensagem(u"RecepcionarSincrono"_s)->xmlns, ConfigGeral().Identificador,
                              x(r.NumeroLote), prestador, QString::number(Rps.size()), lista);
}

// Copies number, code and date from an InfNfse in the reply. When there is none, the response
// stays as the base class left it.
void MembroDeTesteNFSe::TratarRetornoConsultaNFSeporRps(vx::nfse::TNFSeConsultaNFSeporRpsResponse &r)
{
    TVIVoNFSeXProvider::TratarRetornoConsultaNFSeporRps(r);
    vx::dfe::TVIVoXmlDocument doc;
    doc.LoadFromXml(r.ArquivoRetorno);
    std::vector<vx::dfe::TVIVoXmlNode *> pilha{doc.Root()};
    while (!pilha.empty()) {
        vx::dfe::TVIVoXmlNode *n = pilha.back();
        pilha.pop_back();
        if (!n)
            continue;
        if (n->LocalName() == u"InfNfse") {
            // Reads direct children only, which keeps the number of the nested RPS out of
            // NumeroNota. A missing child gives an empty string.
            auto t = [&](const QString &nome) {
                vx::dfe::TVIVoXmlNode *f = n->Childrens().FindAnyNs(nome);
                return f ? f->Content().trimmed() : QString();
            };
            r.NumeroNota = t(u"Numero"_s);
            r.CodigoVerificacao = t(u"CodigoVerificacao"_s);
            r.Data = vx::dfe::StringToDateTimeFiscal(t(u"DataEmissao"_s));
            return;
        }
        // Children are pushed from first to last, so the last branch is searched first: of two
        // notes side by side, the second would be the one read. The walk in anexarNotas() goes the
        // other way.
        for (int i = 0; i < n->Childrens().Count(); ++i)
            pilha.push_back(n->Childrens().Items(i));
    }
}

} // namespace vx::test
