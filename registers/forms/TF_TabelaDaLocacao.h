#pragma once

#include "core/util/QtForward.h"
#include "registers/rentals/TabelasDaLocacao.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// The equipment-type, vehicle-brand and vehicle-model registers: one
// description, its lookup, and "&Novo", "&Salvar", "&Excluir", "&Fechar".
class TF_TabelaDaLocacao final : public QDialog
{
    Q_OBJECT
public:
    TF_TabelaDaLocacao(shell::IContextoDoMenu &contexto, const rentals::TabelaDaLocacao &tabela, QWidget *dono = nullptr);
    ~TF_TabelaDaLocacao() override;

    void btNovoClick();
    void btSalvarClick();
    void btExcluirClick();
    void sbPesquisarClick();
    void edtDescricaoExit();

    QLineEdit *edtDescricao = nullptr;
    QPushButton *sbPesquisar = nullptr, *btNovo = nullptr, *btSalvar = nullptr, *btExcluir = nullptr,
                *btFechar = nullptr;
    int chave = 0; // the record in hand

private:
    shell::IContextoDoMenu &m_contexto;
    const rentals::TabelaDaLocacao &m_tabela;
};

} // namespace vx::registers
