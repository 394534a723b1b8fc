#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "core/util/SecretBox.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/StandIn.h"

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {
QString x(const QString &t) { return t.toHtmlEscaped(); }
} // namespace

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

void MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse::TConfiguracoesNFSe &cfg, dfe::TDFeSSL &ssl, const QString &url)
{
    static const nfse::RegistroDeProvedores registro =
        nfse::RegistroDeProvedores::DoTexto(QStringLiteral("Tinus;2.03;*;MembroDeTesteNFSe;abrasf2;\n"));
    nfse::FabricaDeProvedores::Registrar(
        QStringLiteral("MembroDeTesteNFSe"),
        [](nfse::TConfiguracoesNFSe &c, dfe::TDFeSSL &s, const IniFile &d) {
            return std::make_unique<MembroDeTesteNFSe>(c, s, d);
        });
    cfg.setRegistro(registro);
    cfg.setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(CidadeDeTeste(url)));
    PrepararEmissorDeTeste(cfg, ssl);
}

void MembroDeTesteNFSe::PrepararEmissorDeTeste(nfse::TConfiguracoesNFSe &cfg, dfe::TDFeSSL &ssl)
{
    cfg.Arquivos().setPathSchemas(QStringLiteral(VX_NFSE_SCHEMAS));
    const auto &a1 = SefazPki::a1();
    ssl.setDadosPFX(a1.pkcs12);
    ssl.setSenhaCifrada(SecretBox::encrypt(QString::fromLatin1(a1.senha)));
    ssl.setArquivoCA(TestPki::instance().caFile());
    ssl.setTimeOut(2000);
    cfg.Geral().Emitente.CNPJ = a1.cnpj;
    cfg.Geral().Emitente.InscMun = QStringLiteral("12345");
}

QString MembroDeTesteNFSe::CidadeDeTeste(const QString &url)
{
    return u"[9990001]\nNome=Cidade de Teste\nUF=SP\nProvedor=Tinus\nVersao=2.03\nProRecepcionar=%1\nHomRecepcionar=%1\n"_s
        .arg(url);
}

MembroDeTesteNFSe::MembroDeTesteNFSe(vx::nfse::TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                     const vx::IniFile &definicao)
    : TVIVoNFSeXProvider(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
}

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

void MembroDeTesteNFSe::PrepararCancelaNFSe(vx::nfse::TNFSeCancelaNFSeResponse &r)
{
    ++Preparacoes;
    const auto &c = r.InfCancelamento;
    if (FalharNaPreparacao || c.NumeroNFSe.isEmpty()) {
        r.Erro(u"X108"_s, u"Número da NFS-e não informado."_s);
        return;
    }
    const auto &e = Configuracoes().Geral().Emitente;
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

void MembroDeTesteNFSe::PrepararEmitir(vx::nfse::TNFSeEmiteResponse &r)
{
    ++Preparacoes;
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
    r.ArquivoEnvio = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsSincronoEnvio xmlns=\"%1\">"
                     u"<LoteRps %2=\"Lote_%3\" versao=\"2.04\"><NumeroLote>%3</NumeroLote>%4<QuantidadeRps>%5"
                     u"</QuantidadeRps><ListaRps>%6</ListaRps></LoteRps></EnviarLoteRpsSincronoEnvio>"_s
                         .arg(ConfigMsgDados.Mensagem(u"RecepcionarSincrono"_s)->xmlns, ConfigGeral().Identificador,
                              x(r.NumeroLote), prestador, QString::number(Rps.size()), lista);
}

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
            auto t = [&](const QString &nome) {
                vx::dfe::TVIVoXmlNode *f = n->Childrens().FindAnyNs(nome);
                return f ? f->Content().trimmed() : QString();
            };
            r.NumeroNota = t(u"Numero"_s);
            r.CodigoVerificacao = t(u"CodigoVerificacao"_s);
            r.Data = vx::dfe::StringToDateTimeFiscal(t(u"DataEmissao"_s));
            return;
        }
        for (int i = 0; i < n->Childrens().Count(); ++i)
            pilha.push_back(n->Childrens().Items(i));
    }
}

} // namespace vx::test
