#pragma once

#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::nfe {

class RegrasDaNota;

// What leaving the operation field (CFOP) decided.
struct SaidaDaOperacao
{
    enum class Resultado {
        Vazio,                // nothing typed: the payment plan becomes editable
        Aplicada,             // the operation is the invoice's
        CFOPInvalido,         // "CFOP Inválido!"
        CFOPInvalidoParaNota, // "CFOP Inválido para essa NFe!"
        NaoPermitido,         // "CFOP NÃO PERMITIDO PARA ESTA EMPRESA!"
    };
    Resultado resultado = Resultado::Vazio;
    bool limparObservacoes = false;
    QStringList observacoes;       // the lines the memo gets, in order
    bool abrirTransferencia = false; // a transfer or an operation without stock: "TF_NfsTransf"
    bool precosAoCusto = false;      // the items were repriced at cost (the products total changed)
    QString descricao;               // lb_cfop
};

// DBEdit1Exit: the typed code becomes the invoice's operation. An entry
// rebuilds the loaded order with its full quantities; a transfer reprices
// every item at its cost (outside the screen's mode 3); the observations are
// rebuilt (regulation lines, order and salesperson, the order's own text, the
// company's fixed message) unless a stored invoice is being reopened. The
// main connection reads the order's rows and the salesperson's name.
SaidaDaOperacao SairDaOperacao(Session &principal, RegrasDaNota &regras, const QString &codigo, const QString &pedido,
                               const QString &usuario, int modoDaTela);

QString MensagemDaOperacao(SaidaDaOperacao::Resultado resultado);

} // namespace vx::nfe
