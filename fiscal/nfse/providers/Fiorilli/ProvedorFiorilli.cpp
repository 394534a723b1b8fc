#include "fiscal/nfse/providers/Fiorilli/ProvedorFiorilli.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

TVIVoNFSeProviderFiorilli200::TVIVoNFSeProviderFiorilli200(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &definicao)
    : TVIVoNFSeProviderABRASFv2(*configuracoes.Geral().Linha(), configuracoes, ssl, definicao)
{
    // The row signs the six messages; a city that asks for no signature, or
    // a signing setting other than the provider's, leaves them unsigned
    // (an explicit "sign everything" still signs, in the pipeline).
    if (ConfigAssinar.Assinaturas != TAssinaturas::taConfigProvedor
        || ConfigGeral().Params.ParamTemValor(u"Assinar"_s, u"NaoAssinar"_s)) {
        ConfigAssinar.Rps = ConfigAssinar.RpsGerarNFSe = ConfigAssinar.RpsSubstituirNFSe = false;
        for (const QString &secao : {u"Recepcionar"_s, u"RecepcionarSincrono"_s, u"CancelarNFSe"_s, u"SubstituirNFSe"_s})
            if (ConfigMsgDados.Mensagens.contains(secao))
                ConfigMsgDados.Mensagens[secao].Assinar = false;
    }
}

void TVIVoNFSeProviderFiorilli200::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderFiorilli200>(u"TVIVoNFSeProviderFiorilli200"_s);
}

void TVIVoNFSeProviderFiorilli200::PrepararEmitir(TNFSeEmiteResponse &r)
{
    const QString texto = r.NumeroLote.trimmed();
    bool ok = false;
    const int numero = texto.toInt(&ok);
    if (!ok || numero < 0) {
        r.Erro(u"X111"_s, texto.isEmpty() ? u"Número do Lote não informado."_s
                                          : u"Número do Lote inválido: \"%1\" não é um número inteiro."_s.arg(texto));
        return;
    }
    r.NumeroLote = QString::number(numero);
    TVIVoNFSeProviderABRASFv2::PrepararEmitir(r);
}

} // namespace vx::nfse
