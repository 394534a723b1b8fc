#pragma once

#include "core/util/QtForward.h"
#include "devices/scale/ConsultaItensMGV.h"

#include <QDialog>
#include <QTimer>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::devices::forms {

// "Gerar Arquivos para Elgin L42-DT": picks products and writes the scales'
// items file. The product query runs on a worker with its own connection;
// only the user-interface thread touches the list and the controls.
class TF_GerarArqivo : public QDialog
{
public:
    TF_GerarArqivo(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_GerarArqivo() override;

    QComboBox *cbGrupo, *cbUnd;
    QLineEdit *edCodigo, *edDescricao;
    QPushButton *btAdicionar, *btExcluir, *btGerar, *btSair;
    QTableWidget *grade;
    QLabel *lbcont, *lbStatus, *lbAviso;
    QProgressBar *progresso;

    void btAdicionarClick();
    void btExcluirClick();
    void GerarArquivoItensMGV();
    // Runs on the user-interface thread with what the worker found.
    void ConcluirConsultaItens(bool sucesso, const QString &erro, const std::optional<QList<ItemMGV>> &itens, qint64 ms);
    // The list as the grid holds it, the typed validities included.
    QList<ItemMGV> Itens() const;
    bool Consultando() const { return m_consulta != nullptr; }

    void reject() override;

private:
    void ConsultarItensEmSegundoPlano(const FiltroItensMGV &filtro);
    void preencher(const QList<ItemMGV> &itens);
    void contar();
    void liberarBotoes();

    shell::IContextoDoMenu &m_contexto;
    QTimer m_tempoDaConsulta, m_pisca;
    QThread *m_consulta = nullptr;
    QList<ItemMGV> m_itens;
};

} // namespace vx::devices::forms
