#include "fiscal/nfse/providers/comum/ProvedorProprioUnitario.h"

#include "fiscal/nfse/providers/comum/ConferenciaDoPedido.h"

namespace vx::nfse {

TProvedorProprioUnitario::TProvedorProprioUnitario(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d,
                                                   const QString &padrao)
    : TProvedorProprioDoRpsComoEscrito(c, ssl, d, padrao)
{
    ConfigGeral().UseCertificateHTTP = false;
    ConfigGeral().ModoEnvio = TmodoEnvio::meUnitario;
    ConfigGeral().ConsultaNFSe = false;
}

void TProvedorProprioUnitario::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    r.ArquivoEnvio = params.Xml;
}

TProvedorUnitarioDeUmaTabela::TProvedorUnitarioDeUmaTabela(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl,
                                                           const vx::IniFile &d, const QString &padrao)
    : TProvedorProprioUnitario(c, ssl, d, padrao)
{
    ConfigGeral().Identificador.clear();
}

void TProvedorUnitarioDeUmaTabela::PrepararEmitir(TNFSeEmiteResponse &r)
{
    if (!TextosQueOLeiauteLeva(r, NotasOuFalha(), TabelaDaCidade()))
        return;
    TProvedorProprioUnitario::PrepararEmitir(r);
}

} // namespace vx::nfse
