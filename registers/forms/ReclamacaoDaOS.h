#pragma once

#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/service/ReclamacoesDoCliente.h"

#include <QDialog>

namespace vx::registers {

// "Pesquisa de Reclamação do Cliente": the complaints of one customer.
class Tf_pesquisaReclamacaoCliente final : public QDialog
{
    Q_OBJECT
public:
    Tf_pesquisaReclamacaoCliente(Session &session, int cdcli, QWidget *dono = nullptr);
    // The chosen complaint's number; 0 when the customer has none or the
    // dialog was cancelled.
    int Resposta() const;

    QLabel *lbCliente = nullptr;
    QTableWidget *gdReclamacoes = nullptr;
    QPushButton *btFechar = nullptr;
    QPushButton *btCancelar = nullptr;

private:
    QList<ReclamacaoListada> m_lista;
};

// "Abertura da Ordem de Serviços": a customer's complaint and its procedures.
class Tf_reclamacaoCliente final : public CadastroDaOSComLista
{
    Q_OBJECT
public:
    Tf_reclamacaoCliente(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    void btNovoClick() override;
    void btSalvarClick() override;
    void btExcluirClick() override;
    void btMaisClick() override;
    void btMenosClick() override;
    // The customer chosen by "F2", then his complaint through the choice dialog.
    void EscolherCliente(int cdcli, int reclamacao);
    void AdicionarProcedimento(int cdProc);
    void EscolherMarca();
    void EscolherModelo();

    QLineEdit *dbCdCliente = nullptr;
    QPushButton *btCliente = nullptr;
    QLabel *stCliente = nullptr;
    QComboBox *dblMarca = nullptr;
    QComboBox *dblModelo = nullptr;
    QComboBox *dblEquipamento = nullptr;
    QPlainTextEdit *dbReclamacao = nullptr;
    QTableWidget *sgProcedimento = nullptr;

private:
    void ListarProcedimentos();
    void Digitado();
    void MostrarCliente();
    Reclamacao m_reclamacao;
    QList<ProcedimentoDaReclamacao> m_procedimentos;
    bool m_editando = false; // insert or edit mode: "&Salvar" acts
    bool m_carregando = false; // the form fills the complaint text itself
};

} // namespace vx::registers
