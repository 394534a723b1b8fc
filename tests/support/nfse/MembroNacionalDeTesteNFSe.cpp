/*
 * Builds by hand the XML of a service declaration and of a cancellation request, and reads back
 * what the national API answers. PrepararNaCidadeDeTeste ties the registry row, the factory entry
 * and the city table together, so that the configuration leads to this class. Each Preparar method
 * leaves its unsigned document in ArquivoEnvio, or an error and no document. Each TratarRetorno
 * method calls LerRetorno first, because that call fills DocumentoRecebido, from which the rest is
 * read.
 */
#include "tests/support/nfse/MembroNacionalDeTesteNFSe.h"

#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/core/TransporteNacionalNFSe.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {
QString x(const QString &t) { return t.toHtmlEscaped(); }
// Pads on the left and never cuts: "1" at width 5 gives "00001", while a text longer than n comes
// back whole and makes the id too long.
QString zeros(const QString &t, int n) { return t.rightJustified(n, u'0'); }
// The national form of a moment, in Brasília time: seconds and "-03:00"
// (the layout takes no "Z").
QString momento(const QDateTime &d)
{
    // An invalid moment becomes the current time. The shift can change the day: 01:30 UTC on the
    // 1st is written as 22:30:00-03:00 on the day before.
    const QDateTime brasilia = (d.isValid() ? d : QDateTime::currentDateTime()).toOffsetFromUtc(-3 * 3600);
    return brasilia.toString(u"yyyy-MM-ddTHH:mm:ss"_s) + u"-03:00"_s;
}
} // namespace

QString MembroNacionalDeTesteNFSe::DefinicaoPadrao()
{
    // The CampoJson values must equal the member names NacionalStandIn expects, and Identificador
    // is the attribute name it reads the ids from, so a change here needs one there.
    return uR"([Geral]
Identificador=Id
VersaoDados=1.01
PastaSchemas=nacional/1.01
Transporte=nacional

[GerarNFSe]
xmlns=http://www.sped.fazenda.gov.br/nfse
InfElemento=infDPS
DocElemento=DPS
Assinar=1
Schema=DPS_v1.01.xsd
CampoJson=dpsXmlGZipB64

[EnviarEvento]
xmlns=http://www.sped.fazenda.gov.br/nfse
InfElemento=infPedReg
DocElemento=pedRegEvento
Assinar=1
Schema=pedRegEvento_v1.01.xsd
Recurso=/{chave}/eventos
CampoJson=pedidoRegistroEventoXmlGZipB64
)"_s;
}

QString MembroNacionalDeTesteNFSe::CidadeDeTeste(const QString &url)
{
    // arg() replaces both %1 markers, so production and homologation lead to the same address.
    return u"[9990002]\nNome=Cidade Nacional de Teste\nUF=SP\nProvedor=PadraoNacional\nVersao=1.01\n"
           u"ProRecepcionar=%1\nHomRecepcionar=%1\n"_s.arg(url);
}

void MembroNacionalDeTesteNFSe::PrepararNaCidadeDeTeste(nfse::TConfiguracoesNFSe &cfg, dfe::TDFeSSL &ssl,
                                                        const QString &url)
{
    // Built on the first call and kept until the program ends, so it outlives the configurations
    // it is given to. The class name in the row must match the name registered with the factory
    // below.
    static const nfse::RegistroDeProvedores registro = nfse::RegistroDeProvedores::DoTexto(
        QStringLiteral("PadraoNacional;1.01;*;MembroNacionalDeTesteNFSe;nacional;\n"));
    nfse::FabricaDeProvedores::Registrar(
        QStringLiteral("MembroNacionalDeTesteNFSe"),
        [](nfse::TConfiguracoesNFSe &c, dfe::TDFeSSL &s, const IniFile &d) {
            return std::make_unique<MembroNacionalDeTesteNFSe>(c, s, d);
        });
    cfg.setRegistro(registro);
    cfg.setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(CidadeDeTeste(url)));
    MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
}

// The configuration must already have its registry row when a member is built, since Linha() is
// dereferenced here.
MembroNacionalDeTesteNFSe::MembroNacionalDeTesteNFSe(nfse::TConfiguracoesNFSe &configuracoes, dfe::TDFeSSL &ssl,
                                                     const IniFile &definicao)
    : TVIVoNFSeXProvider(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
}

void MembroNacionalDeTesteNFSe::PrepararEmitir(nfse::TNFSeEmiteResponse &r)
{
    const auto &e = Configuracoes().Geral().Emitente;
    const QString cidade = ConfigGeral().CodIBGE;
    const bool producao = Configuracoes().WebServices().Ambiente == dfe::TVIVoTipoAmbiente::taProducao;
    const QString id = u"DPS"_s + cidade + u'2' + zeros(e.CNPJ, 14) + zeros(Serie, 5) + zeros(Numero, 15);
    // The first arg() call fills %1 to %9 and the second %10 to %12, so the arguments must stay in
    // marker order. %9, the city, serves as both the place of issue and the place of service. The
    // date in dCompet is taken at the same -03:00 offset as dhEmi, so the two agree near midnight.
    r.ArquivoEnvio =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><DPS xmlns=\"%1\" versao=\"1.01\"><infDPS %2=\"%3\">"
        u"<tpAmb>%4</tpAmb><dhEmi>%5</dhEmi><verAplic>Vendrix 1.0</verAplic><serie>%6</serie><nDPS>%7</nDPS>"
        u"<dCompet>%8</dCompet><tpEmit>1</tpEmit><cLocEmi>%9</cLocEmi><prest><CNPJ>%10</CNPJ><regTrib>"
        u"<opSimpNac>1</opSimpNac><regEspTrib>0</regEspTrib></regTrib></prest><serv><locPrest><cLocPrestacao>%9"
        u"</cLocPrestacao></locPrest><cServ><cTribNac>010101</cTribNac><xDescServ>%11</xDescServ></cServ></serv>"
        u"<valores><vServPrest><vServ>%12</vServ></vServPrest><trib><tribMun><tribISSQN>1</tribISSQN>"
        u"<tpRetISSQN>1</tpRetISSQN></tribMun><totTrib><indTotTrib>0</indTotTrib></totTrib></trib></valores>"
        u"</infDPS></DPS>"_s.arg(ConfigMsgDados.Mensagem(u"GerarNFSe"_s)->xmlns, ConfigGeral().Identificador, id,
                                 producao ? u"1"_s : u"2"_s, momento(QDateTime::currentDateTime()), x(Serie),
                                 x(Numero), QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).date().toString(Qt::ISODate), cidade)
            .arg(x(e.CNPJ), x(Descricao), x(Valor));
}

void MembroNacionalDeTesteNFSe::PrepararEnviarEvento(nfse::TNFSeEnviarEventoResponse &r)
{
    nfse::TpedRegEvento &p = r.InfEvento.pedRegEvento;
    static const QRegularExpression chave(u"^[0-9]{50}$"_s);
    // The key goes unescaped into the id and the XML, so its form is checked before anything is
    // written; on failure ArquivoEnvio stays untouched.
    if (!chave.match(p.chNFSe).hasMatch()) {
        r.Erro(u"X103"_s, u"Chave da NFS-e inválida: são 50 algarismos."_s);
        return;
    }
    if (p.tpEvento != nfse::TtpEvento::teCancelamento) {
        r.Erro(u"X002"_s, u"O membro de teste envia apenas o cancelamento."_s);
        return;
    }
    // Drops the first character of the event's text, because the template writes its own "e"
    // before the code in the opening and closing tags.
    const QString codigo = nfse::tpEventoToStr(p.tpEvento).mid(1);
    // p refers into the response, so the caller finds the id that was sent in InfEvento.
    p.ID = u"PRE"_s + p.chNFSe + codigo;
    const auto &e = Configuracoes().Geral().Emitente;
    const bool producao = Configuracoes().WebServices().Ambiente == dfe::TVIVoTipoAmbiente::taProducao;
    r.ArquivoEnvio =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedRegEvento xmlns=\"%1\" versao=\"1.01\"><infPedReg %2=\"%3\">"
        u"<tpAmb>%4</tpAmb><verAplic>Vendrix 1.0</verAplic><dhEvento>%5</dhEvento><CNPJAutor>%6</CNPJAutor>"
        u"<chNFSe>%7</chNFSe><e%8><xDesc>Cancelamento de NFS-e</xDesc><cMotivo>%9</cMotivo><xMotivo>%10"
        u"</xMotivo></e%8></infPedReg></pedRegEvento>"_s
            .arg(ConfigMsgDados.Mensagem(u"EnviarEvento"_s)->xmlns, ConfigGeral().Identificador, p.ID,
                 producao ? u"1"_s : u"2"_s, momento(p.dhEvento), x(e.CNPJ), p.chNFSe, codigo,
                 QString::number(p.cMotivo))
            .arg(x(p.xMotivo));
}

void MembroNacionalDeTesteNFSe::LerRetorno(nfse::TNFSeWebserviceResponse &r)
{
    const nfse::RetornoNacional ret = nfse::TransporteNacionalNFSe::LerRetorno(r.ArquivoRetorno);
    // Errors and alerts are added to those already there, while the document is replaced on each
    // reply, so an earlier one does not linger. The note's id changes only if the reply brings a
    // key.
    r.Erros += ret.Erros;
    r.Alertas += ret.Alertas;
    DocumentoRecebido = ret.Xml;
    if (!ret.ChaveAcesso.isEmpty())
        r.idNota = ret.ChaveAcesso;
}

void MembroNacionalDeTesteNFSe::TratarRetornoEmitir(nfse::TNFSeEmiteResponse &r)
{
    LerRetorno(r);
    static const QRegularExpression numero(u"<nNFSe>([0-9]+)</nNFSe>"_s);
    // Without a match captured(1) is empty, so a refused DPS leaves NumeroNota empty.
    r.NumeroNota = numero.match(DocumentoRecebido).captured(1);
}

void MembroNacionalDeTesteNFSe::TratarRetornoEnviarEvento(nfse::TNFSeEnviarEventoResponse &r)
{
    LerRetorno(r);
    // A reply without a document adds no error here, as its own errors were already copied; X999
    // is for a document that came but could not be read as an event.
    if (!DocumentoRecebido.isEmpty() && !nfse::TransporteNacionalNFSe::LerInfEvento(DocumentoRecebido, r.InfEvento))
        r.Erro(u"X999"_s, u"O evento devolvido pela API nacional não tem infEvento."_s);
}

} // namespace vx::test
