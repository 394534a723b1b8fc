#pragma once

#include "fiscal/dfe/component/VIVoDFe.h"
#include "fiscal/dfe/ws/TabelaDeServicos.h"
#include "fiscal/nfe/ConfiguracoesNFe.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QString>

namespace vx::nfe {

// What the NF-e web services ask of the component that owns them: its
// settings, the schema files and endpoints of its layouts, and its status.
// The component implements it; the services know nothing more of it, so the
// component owns and drives them without the two folders including each other.
class TDonoDosServicosNFe : public vx::dfe::TVIVoDFe
{
public:
    using vx::dfe::TVIVoDFe::TVIVoDFe;

    TConfiguracoesNFe &Configuracoes() { return static_cast<TConfiguracoesNFe &>(TVIVoDFe::Configuracoes()); }
    virtual void SetStatus(TStatusVIVoNFe status) = 0;
    virtual QString GerarNomeArqSchema(TLayOut layOut, double versaoServico) = 0;
    virtual QString GerarNomeArqSchemaEvento(TSchemaNFe schemaEvento, double versaoServico) = 0;
    // Endpoint of an NF-e layout with the component's model, the configured
    // state (or the contingency authority) and environment.
    virtual vx::dfe::TTabelaDeServicos::Servico LerServicoDeParams(TLayOut layOutServico) = 0;
    virtual QString LerVersaoDeParams(TLayOut layOutServico) = 0;

    static bool CstatConfirmada(int valor) { return valor == 100 || valor == 150; }
    static bool CstatProcessado(int valor) { return valor == 100 || valor == 150; }
    static bool CstatCancelada(int valor) { return valor == 101 || valor == 135 || valor == 151 || valor == 155; }
    static bool EhAutorizacao(TpcnVersaoDF versao, TpcnModeloDF modelo, int ufCodigo);
};

} // namespace vx::nfe
