#include "fiscal/nfse/providers/ISSDigital/ProvedorISSDigital.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderISSDigital200::TVIVoNFSeProviderISSDigital200(TConfiguracoesNFSe &configuracoes,
                                                               vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
}

void TVIVoNFSeProviderISSDigital200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderISSDigital200>(u"TVIVoNFSeProviderISSDigital200"_s);
}

QString TVIVoNFSeProviderISSDigital200::ComCredenciais(const QString &mensagem, const QString &xml,
                                                       const QString &senha, const QString &frase)
{
    static const QStringList consultas = {u"ConsultarLote"_s, u"ConsultarNFSeRps"_s, u"ConsultarNFSePorFaixa"_s,
                                          u"ConsultarNFSeServicoPrestado"_s};
    if (!consultas.contains(mensagem))
        return xml;
    const qsizetype fim = xml.indexOf(u"</Prestador>"_s);
    if (fim < 0)
        return xml;
    // A password holding "&" or "<" must reach the city as itself.
    const QString bloco = u"<Senha>"_s + senha.toHtmlEscaped() + u"</Senha><FraseSecreta>"_s + frase.toHtmlEscaped()
                          + u"</FraseSecreta>"_s;
    return QString(xml).insert(fim, bloco);
}

void TVIVoNFSeProviderISSDigital200::ValidarSchema(TNFSeWebserviceResponse &r, const QString &mensagem)
{
    const TEmitenteConfNFSe &e = Configuracoes().Geral().Emitente;
    r.ArquivoEnvio = ComCredenciais(mensagem, r.ArquivoEnvio, e.WSSenha(), e.WSFraseSecr());
    TVIVoNFSeProviderABRASFv2::ValidarSchema(r, mensagem);
}

} // namespace vx::nfse
