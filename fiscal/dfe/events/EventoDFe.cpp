#include "fiscal/dfe/events/EventoDFe.h"

#include <QStringView>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// The conditions of use that every correction letter carries, as the
// authority's schema expects them (no accents).
constexpr QStringView CondicoesDeUsoCCe =
    u"A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    u"1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    u"erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    u"calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    u"dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

// Description carried in the message and the display title of each type
// that has them; a null title means the same text as the description.
struct TextoDoTipo
{
    TVIVoTipoEvento tipo;
    const char16_t *descricao;
    const char16_t *titulo;
};

using T = TVIVoTipoEvento;
constexpr TextoDoTipo TextosDosTipos[] = {
    {T::teCCe, u"Carta de Correcao", u"CARTA DE CORREÇÃO ELETRÔNICA"},
    {T::teCancelamento, u"Cancelamento", u"CANCELAMENTO DE NF-e"},
    {T::teManifDestConfirmacao, u"Confirmacao da Operacao", u"CONFIRMAÇÃO DA OPERAÇÃO"},
    {T::teManifDestCiencia, u"Ciencia da Operacao", u"CIÊNCIA DA OPERAÇÃO"},
    {T::teManifDestDesconhecimento, u"Desconhecimento da Operacao", u"DESCONHECIMENTO DA OPERAÇÃO"},
    {T::teManifDestOperNaoRealizada, u"Operacao nao Realizada", u"OPERAÇÃO NÃO REALIZADA"},
    {T::teEncerramento, u"Encerramento", u"ENCERRAMENTO"},
    {T::teEPEC, u"EPEC", nullptr},
    {T::teInclusaoCondutor, u"Inclusao Condutor", u"INCLUSAO CONDUTOR"},
    {T::teMultiModal, u"Registro Multimodal", u"REGISTRO MULTIMODAL"},
    {T::teRegistroPassagem, u"Registro de Passagem", u"REGISTRO DE PASSAGEM"},
    {T::teRegistroPassagemBRId, u"Registro de Passagem BRId", u"REGISTRO DE PASSAGEM BRId"},
    {T::teEPECNFe, u"EPEC", nullptr},
    {T::teRegistroCTe, u"CT-e Autorizado para NF-e", nullptr},
    {T::teRegistroPassagemNFeCancelado, u"Registro de Passagem para NF-e Cancelado", nullptr},
    {T::teRegistroPassagemNFeRFID, u"Registro de Passagem para NF-e RFID", nullptr},
    {T::teCTeCancelado, u"CT-e Cancelado", nullptr},
    {T::teMDFeCancelado, u"MDF-e Cancelado", nullptr},
    {T::teVistoriaSuframa, u"Vistoria SUFRAMA", nullptr},
    {T::tePedProrrog1, u"Pedido de Prorrogacao", nullptr},
    {T::tePedProrrog2, u"Pedido de Prorrogacao", nullptr},
    {T::teCanPedProrrog1, u"Cancelamento de Pedido de Prorrogacao", nullptr},
    {T::teCanPedProrrog2, u"Cancelamento de Pedido de Prorrogacao", nullptr},
    {T::teEventoFiscoPP1, u"Evento Fisco", nullptr},
    {T::teEventoFiscoPP2, u"Evento Fisco", nullptr},
    {T::teEventoFiscoCPP1, u"Evento Fisco", nullptr},
    {T::teEventoFiscoCPP2, u"Evento Fisco", nullptr},
    {T::teRegistroPassagemNFe, u"Registro de Passagem NF-e", u"REGISTRO DE PASSAGEM NF-e"},
    {T::teConfInternalizacao, u"Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {T::teCTeAutorizado, u"CT-e Autorizado", nullptr},
    {T::teMDFeAutorizado, u"MDF-e Autorizado", nullptr},
    {T::teMDFeAutorizado2, u"MDF-e Autorizado", nullptr},
    {T::teMDFeCancelado2, u"MDF-e Cancelado", nullptr},
    {T::teCancSubst, u"Cancelamento por substituicao", nullptr},
    {T::teComprEntrega, u"Comprovante de Entrega do CT-e", nullptr},
    {T::teComprEntregaNFe, u"Comprovante de Entrega da NF-e", nullptr},
    {T::teCancComprEntregaNFe, u"Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {T::teAtorInteressadoNFe, u"Ator interessado na NF-e", nullptr},
    {T::teInsucessoEntregaNFe, u"Insucesso na Entrega da NF-e", nullptr},
    {T::teCancInsucessoEntregaNFe, u"Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {T::teConcFinanceira, u"ECONF", nullptr},
    {T::teCancConcFinanceira, u"Cancelamento Conciliação Financeira", nullptr},
    {T::teCancGenerico, u"Cancelamento de Evento", u"Evento de Cancelamento"},
    {T::tePagIntegLibCredPresAdq,
     u"Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {T::teImporALCZFM, u"Importação em ALC/ZFM não convertida em isenção", nullptr},
    {T::tePerecPerdaRouboFurtoTranspContratFornec,
     u"Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {T::teFornecNaoRealizPagAntec, u"Fornecimento não realizado com pagamento antecipado", nullptr},
    {T::teSolicApropCredPres, u"Solicitação de Apropriação de crédito presumido", nullptr},
    {T::teDestItemConsPessoal, u"Destinação de item para consumo pessoal", nullptr},
    {T::tePerecPerdaRouboFurtoTranspContratAqu,
     u"Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {T::teAceiteDebitoApuracaoNotaCredito, u"Aceite de débito na apuração por emissão de nota de crédito", nullptr},
    {T::teImobilizacaoItem, u"Imobilização de Item", nullptr},
    {T::teSolicApropCredCombustivel, u"Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {T::teSolicApropCredBensServicos,
     u"Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {T::teManifPedTransfCredIBSSucessao,
     u"Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {T::teManifPedTransfCredCBSSucessao,
     u"Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    {T::teAtualizacaoDataPrevisaoEntrega, u"Atualização da Data de Previsão de Entrega", u"Não Definido"},
};

const TextoDoTipo *textoDoTipo(TVIVoTipoEvento tipo)
{
    for (const TextoDoTipo &t : TextosDosTipos)
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

} // namespace

void TDetEvento::setXCondUso(const QString &texto)
{
    m_condUso = texto.isEmpty() ? CondicoesDeUsoCCe.toString() : texto;
}

int TInfEvento::cOrgao() const
{
    if (m_cOrgao != 0)
        return m_cOrgao;
    bool ok = false;
    const int uf = chNFe.left(2).toInt(&ok);
    return ok ? uf : 0;
}

QString TInfEvento::DescEvento() const
{
    const TextoDoTipo *t = textoDoTipo(tpEvento);
    return t ? QString::fromUtf16(t->descricao) : QString();
}

QString TInfEvento::TipoEvento() const
{
    return TpEventoToStr(tpEvento);
}

QString TInfEvento::DescricaoTipoEvento(TVIVoTipoEvento tipo)
{
    const TextoDoTipo *t = textoDoTipo(tipo);
    if (!t)
        return u"Não Definido"_s;
    return QString::fromUtf16(t->titulo ? t->titulo : t->descricao);
}

TInfEventoCollectionItem &TInfEventoCollection::New()
{
    m_items.push_back(std::make_unique<TInfEventoCollectionItem>());
    return *m_items.back();
}

} // namespace vx::dfe
