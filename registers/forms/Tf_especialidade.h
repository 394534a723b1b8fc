#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/TabelasDeCodigos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The specialities' register: the description field is the grid's current
// row. Typing there edits that row ("&Novo" appends one to type), and
// "&Salvar" writes the row being typed or edited, then reads the list
// again. F2 anywhere in the window looks a speciality up and shows that row
// alone; a lookup left without a choice leaves the list empty until "OK"
// reads it again.
class Tf_especialidade final : public QDialog
{
    Q_OBJECT
public:
    Tf_especialidade(shell::IContextoDoMenu &contexto, const TabelaDeCodigos &tabela, QWidget *dono = nullptr);
    ~Tf_especialidade() override;

    void Abrir();
    void btnNovoClick();
    void btnSalvarClick();
    void btnExcluirClick();
    void Consultar();

    // Whether the current row is being inserted or edited.
    bool EmEdicao() const { return m_estado != Estado::Navegando; }

    QLineEdit *DBEdit1 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btnNovo = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnFechar = nullptr,
                *btnOK = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    enum class Estado { Navegando, Inserindo, Editando };
    void mostrar(const QList<LinhaDeCodigo> &linhas, int chaveCorrente = 0);
    void mostrarLinhaCorrente();
    // Writes the row being typed or edited; false when refused (shown).
    // True when the row is a new one still blank: it is dropped, unsaid.
    bool deixarNovaEmBranco(int linha);
    bool gravar(int linha);
    void lerLista(int chaveCorrente);
    void digitado(const QString &texto);
    CadastroDeCodigos cadastro();

    shell::IContextoDoMenu &m_contexto;
    const TabelaDeCodigos &m_tabela;
    QList<LinhaDeCodigo> m_linhas;
    Estado m_estado = Estado::Navegando;
};

} // namespace vx::registers
