#pragma once

#include "core/util/QtForward.h"
#include "devices/scale/CodigosDaImpressoraFiscal.h"

#include <QDialog>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::devices::forms {

// "ECF": the codes of the terminal's fiscal printer for each payment type
// and each tax-situation code, one grid per page with its navigator.
class Tf_TestaECF : public QDialog
{
public:
    Tf_TestaECF(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // One page: its grid, the rows as loaded and the navigator's buttons.
    struct Pagina
    {
        TabelaEcf tabela;
        QTableWidget *grade = nullptr;
        QPushButton *btIncluir = nullptr, *btExcluir = nullptr, *btGravar = nullptr, *btCancelar = nullptr;
        QList<CodigoEcf> linhas;
        QList<qint64> excluidas;
        bool alterada = false;
    };

    QTabWidget *PageControl1;
    Pagina pgPagamentos, pgSituacoes;
    QString impressora;

    // Reads "cfl.sys", fills in the missing codes and opens both tables;
    // false (after the message) when the screen cannot work and closes.
    bool FormShow();
    void Incluir(Pagina &p);
    void Excluir(Pagina &p);
    void Gravar(Pagina &p);
    void Cancelar(Pagina &p);
    // Unsaved changes are offered for saving; a refused save keeps the
    // screen open with what was typed.
    void reject() override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void montar(Pagina &p, const QString &titulo, const QStringList &colunas);
    void carregar(Pagina &p);
    void marcar(Pagina &p, bool alterada);

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<CodigosDaImpressoraFiscal> m_codigos;
    QList<QPair<QString, QString>> m_tipos;
    bool m_carregando = false;
    bool m_aberta = false;
};

} // namespace vx::devices::forms
